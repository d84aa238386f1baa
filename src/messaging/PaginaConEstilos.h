#pragma once
#include <QString>

// An HTML page as the HTML part of a message: the style sheet `hoja` (its text) inside the page's head,
// since a sheet beside the page never reaches the recipient, and the page's links to that sheet
// (`nombreHoja`) removed. The page's own lines stay as they are: no <BR> is added to markup.
QString PaginaConEstilos(const QString& pagina, const QString& hoja, const QString& nombreHoja);

// True when a message body is an HTML page (its first character, blanks aside, opens a tag).
bool EsPaginaHTML(const QString& cuerpo);
