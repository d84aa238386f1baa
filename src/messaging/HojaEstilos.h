#pragma once
#include <QString>

// Writes the style sheet "Style_CtrlDIFF.css" into the folder `Ruta` (a "/" is added when missing), over
// any earlier one: fixed classes for the page, links and tables, then one row class per classification of
// ta_clasificaciones with a colour (".TableRowClasificacion<Codigo>"), then the detail and navigation
// classes. Lines end in CR LF; the text is Windows-1252. A classification whose colour is not a number is
// left out; an empty table gives the sheet without classification lines. Raises rt::VbError when the
// table cannot be read or the file written; the file is written whole or not at all.
void CreaHojaEstilos(const QString& Ruta);
