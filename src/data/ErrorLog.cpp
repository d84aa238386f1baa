/*
 * Builds the Spanish texts of error dialogs and their log lines, and appends lines to a log file
 * through POSIX calls. message, title and logLine only build strings, with logLine reusing
 * routinePart and answerWord. On the file side the order is openLog, appendLine on the descriptor,
 * then closeLog; the path overload and note run that sequence for a single line.
 */
#include "data/ErrorLog.h"

#include <QFile>

#include "data/CarpetaTemporal.h"
#include "platform/runtime/Prompt.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace errlog {

QString message(const rt::ErrorRecord& err) {
  return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(err.number) + QStringLiteral(") ") +
         err.description.trimmed();
}

QString routinePart(const QString& routine) { return routine.isEmpty() ? QString() : QStringLiteral(" - ") + routine; }

QString title(const rt::ErrorRecord& err, const QString& routine, const QString& suffix) {
  return err.source + routinePart(routine) + suffix;
}

QString answerWord(int answer) {
  switch (answer) {
    case rt::vbRetry: return QStringLiteral("Reintentar");
    case rt::vbIgnore: return QStringLiteral("Ignorar");
    case rt::vbAbort: return QStringLiteral("Abortar");
    case rt::vbCancel: return QStringLiteral("Cancelar");
    case rt::vbYes: return QStringLiteral("Sí");
    case rt::vbNo: return QStringLiteral("No");
    default: return QString();
  }
}

// The routine part is trimmed, so routine "Alta" shows as "Rutina: - Alta", and an empty routine
// leaves "Rutina: " followed directly by " Mensaje".
QString logLine(const QDateTime& when, const QString& routine, const QString& message, int answer) {
  return when.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) + QStringLiteral(" Rutina: ") + routinePart(routine).trimmed() +
         QStringLiteral(" Mensaje ") + message.trimmed() + QStringLiteral(" Respondió : ") + answerWord(answer);
}

int openLog(const QString& path) {
  if (!path.startsWith(QLatin1Char('/'))) return -1;  // never a log in whatever folder we happen to run in
  // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; the 0600 mode
  // applies only when the file is created.
  return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool appendLine(int fd, const QString& line) {
  if (fd < 0) return false;
  const QByteArray bytes = line.toUtf8() + "\r\n";
  for (;;) {
    // O_APPEND: the whole line lands at the end in one write, whoever else appends.
    const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    return n == bytes.size();
  }
}

void closeLog(int fd) {
  if (fd >= 0) ::close(fd);
}

bool appendLine(const QString& path, const QString& line) {
  const int fd = openLog(path);
  const bool ok = appendLine(fd, line);
  closeLog(fd);
  return ok;
}

bool note(const QString& routine, const QString& message) {
  const QString folder = CarpetaTemporal();
  // An empty temporary folder returns false before any file is touched; the log name is appended
  // with no separator added, and answer 0 leaves the answer word empty.
  return !folder.isEmpty() && appendLine(folder + kLogName, logLine(QDateTime::currentDateTime(), routine, message, 0));
}

}  // namespace errlog
