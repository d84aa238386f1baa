/*
 * Builds the style sheet text from three parts in a fixed order: the header classes of kCabecera,
 * one row class per coloured classification read from ta_clasificaciones, and the closing classes
 * of kPie. lineasClasificaciones opens and closes its own recordset through gDB(), so
 * CreaHojaEstilos needs no database state from the caller. The joined lines are converted to
 * Windows-1252 and given to writeFileAtomically, which either replaces the file whole or reports
 * an error that becomes an rt::VbError.
 */
#include "messaging/HojaEstilos.h"

#include <QStringList>

#include "data/DB_Dll.h"
#include "messaging/eMailAux.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/Utilidades.h"

namespace {

// These are the fixed classes written before the classification rows. Their text is read back with
// QString::fromUtf8, so the escaped accented letters in the comments become real characters.
const char* const kCabecera[] = {
    "/* Control de Diferencias: style sheet */",
    "/* Define colores, fuentes y atributos de estilo  */",
    "/* Background de p\u00E1gina */",
    "body { background-color: #FFFFFF }",
    "/* Colores de los enlaces */",
    "A:active { COLOR: red; text-decoration: none}",
    "A:link { COLOR: black; text-decoration: none }",
    "A:visited { COLOR: black; text-decoration: none }",
    "A {COLOR: black; text-decoration: none }",
    "/* Colores generales */",
    ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
    ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
    "/* Colores de tabla */",
    ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
    ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
    ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
    ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
    ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
};

// These classes are written after the classification rows, so in the sheet they come after every
// ".TableRowClasificacion" rule.
const char* const kPie[] = {
    ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowColor { background: #FFFFFF; }",
    ".RowHeader { background: #EEEEFF;}",
    ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
    ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    "/* Barra de navegaci\u00F3n */",
    ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
    ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
};

// The row classes of the classifications with a colour, in the order the table returns them.
QStringList lineasClasificaciones() {
  QStringList lineas;
  adodb::Recordset rs;
  // The whole table is read with no filter. The loop below checks State() as well as Eof(), so a
  // recordset that is not open yields no lines instead of being read.
  gDB().AbrirRecordset(QStringLiteral("select * from ta_clasificaciones"), rs);
  for (; rs.State() == adodb::adStateOpen && !rs.Eof(); rs.MoveNext()) {
    const rt::Value color = rs.Fields(QStringLiteral("Color")).Value();
    // A Null colour leaves the classification out entirely, so no row class with an empty
    // background is written for it.
    if (color.isNull()) continue;
    QString html;
    try {
      // ColorHTML raises rt::VbError for text it does not take as a colour. The error is caught
      // per row, so one bad colour skips only its own classification and the rest of the table is
      // still written.
      html = eMailAux::ColorHTML(gUtil().TextoNoNulo(color).trimmed());
    } catch (const rt::VbError&) {
      continue;  // not a colour number
    }
    // With Codigo " A1 " the class is ".TableRowClasificacionA1". The code is trimmed, so padding
    // from the column never lands inside the selector name.
    lineas << QStringLiteral(".TableRowClasificacion") + gUtil().TextoNoNulo(rs.Fields(QStringLiteral("Codigo")).Value()).trimmed() +
                  QStringLiteral("{ background: ") + html + QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}");
  }
  // The recordset is closed only after every row has been turned into lines.
  gDB().CierraRecordset(rs);
  return lineas;
}

}  // namespace

void CreaHojaEstilos(const QString& Ruta) {
  // AgregaBarra supplies the separator, so "/tmp" and "/tmp/" both give "/tmp/Style_CtrlDIFF.css".
  const QString archivo = gUtil().AgregaBarra(Ruta) + QStringLiteral("Style_CtrlDIFF.css");
  QStringList lineas;
  for (const char* l : kCabecera) lineas << QString::fromUtf8(l);
  lineas << lineasClasificaciones();
  for (const char* l : kPie) lineas << QString::fromUtf8(l);
  QString error;
  // A final CR LF also ends the last line. The whole text is converted at once, and the writer's
  // own error text goes into the raised message after the path.
  if (!rt::writeFileAtomically(archivo, rt::toWin1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &error))
    throw rt::VbError(rt::errPathFileAccess, QStringLiteral("No se pudo escribir ") + archivo + QStringLiteral(": ") + error);
}
