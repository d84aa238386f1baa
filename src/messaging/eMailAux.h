#pragma once
#include <QString>
#include <QTime>
#include <functional>

#include "platform/runtime/Value.h"

// Small services shared by the sending window and the mailings: temporary file names, export of a saved
// report to another format, plain text as an HTML page, stored colours as HTML colours.
namespace eMailAux {

// The path of a temporary file: the temporary folder, then `nombre` (or the time as hhmmss when empty),
// then `extension`, which gets a leading "." when it lacks one (also in the caller's variable). Any entry
// already at that path, a link included, is removed without following it, so nothing exists there on
// return. Two calls in the same second with no name name the same file. "" when there is no private
// temporary folder. Errors are skipped silently.
QString ArchivoTemporal(QString& nombre, QString& extension);
QString ArchivoTemporal(const QString& nombre, const QString& extension);

// Exports the report file `reporte` into `destino` in export format `formato` (31 = PDF). A missing report
// file is reported to the user ("No se encontró el Reporte: "); any other failure is skipped silently and
// leaves `destino` unwritten.
void ExportaReporte(const QString& reporte, const QString& destino, int formato);
// The same, asking the user (Abort/Retry/Ignore) about each failing step.
void ExportarArchivo(const QString& reporte, const QString& destino, int formato);

// "<HTML><BODY>" + the text with every CR replaced by "<BR>" (line feeds stay) + "</BODY></HTML>".
QString TextoAHTML(const rt::Value& texto);

// A stored colour number (red in the low byte: BBGGRR) as "#RRGGBB". Only the low three bytes count.
// Raises run-time error 13 for a text that is not a number and 6 beyond 32 bits.
QString ColorHTML(const QString& color);

// Replaces the clock of the time-based names (tests); an empty function restores the real one.
void setReloj(std::function<QTime()> reloj);
// The time of day by that clock: the temporary names and the mailing folders.
QTime ahora();

}  // namespace eMailAux
