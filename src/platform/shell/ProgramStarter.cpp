/*
 * Starts a program detached and fills Started with its process id or a reason; a blank name fails
 * without starting anything, and a start giving no positive pid counts as failure.
 */
#include "platform/shell/ProgramStarter.h"

#include <QProcess>

namespace shell {

Started startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  Started started;
  qint64 pid = 0;
  if (program.trimmed().isEmpty()) started.error = QStringLiteral("No se indico el programa a ejecutar");
  else if (QProcess::startDetached(program, arguments, workingFolder, &pid) && pid > 0) started.pid = pid;
  else started.error = QStringLiteral("No se pudo ejecutar el programa %1").arg(program);
  return started;
}

}  // namespace shell
