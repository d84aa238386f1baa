#pragma once
#include <QDateTime>
#include <QString>

#include "platform/runtime/ErrorRecord.h"

// The texts of the error dialogs and their log "QVERR.LOG", shared by ManejaError and the data-access
// object's own dialog.
namespace errlog {

inline const QString kLogName = QStringLiteral("QVERR.LOG");
inline const QString kSuffixCentral = QStringLiteral(" Aviso al operador!!! - 2 ");
inline const QString kSuffixData = QStringLiteral(" Aviso al operador!!! - 5 ");

// "Ha ocurrido el Siguiente Error (<number>) <description trimmed>"
QString message(const rt::ErrorRecord& err);
// " - <routine>" when a routine was named, else "".
QString routinePart(const QString& routine);
// source + routine part + suffix
QString title(const rt::ErrorRecord& err, const QString& routine, const QString& suffix);
// "Reintentar", "Ignorar", "Abortar", "Cancelar", "Sí", "No"; "" for any other answer.
QString answerWord(int answer);
// "MM-dd-yyyy HH:mm:ss Rutina: <routine part trimmed> Mensaje <message trimmed> Respondió : <word>"
// (no line end).
QString logLine(const QDateTime& when, const QString& routine, const QString& message, int answer);

// Opens (creates 0600 when missing) a log for appending without following a link; -1 on failure or for a
// path that is not absolute.
int openLog(const QString& path);
// Appends one line (UTF-8, CR LF) with a single write, so programs appending together never interleave.
bool appendLine(int fd, const QString& line);
void closeLog(int fd);
// open + append + close.
bool appendLine(const QString& path, const QString& line);
// One line (logLine, no answer) in the log of the temporary folder, for a failure no dialog asked about.
bool note(const QString& routine, const QString& message);

}  // namespace errlog
