#pragma once
#include <QString>

// One temporary text file written line by line, kept between calls.
// Accion 1 opens (a "." is put before `Extension` when missing, also in the caller's variable; without a
// path, the file is the temporary folder + current time "hhmmss" + extension; a non-blank `Texto` is the
// first line), 2 writes a line (CR LF for ".xls"-ending paths, otherwise CR CR LF, the old layout readers
// expect), 3 closes and opens it with its application, 4 closes and deletes it; other actions do nothing.
// `Ruta` receives the kept path after every action. Failures go to ManejaError (Retry repeats the step,
// Ignore goes on, other answers end the call).
void ArchivoTexto(int Accion, const QString& Texto, QString& Extension, QString& Ruta);
