/*
 * Runs a program to its end while the caller's events keep running: each pass calls rt::DoEvents,
 * then waits at most 50 ms for the process.
 */
#include "platform/shell/RunAndWait.h"

#include <QProcess>

#include "platform/runtime/EventPump.h"

namespace shell {

Finished runAndWait(const QString& program, const QStringList& arguments) {
  Finished result;
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForStarted()) {
    result.error = QStringLiteral("No se pudo ejecutar el programa %1").arg(program);
    return result;
  }
  result.started = true;
  while (p.state() != QProcess::NotRunning) {
    rt::DoEvents();
    p.waitForFinished(50);
  }
  // A crash leaves exitCode at -1.
  if (p.exitStatus() == QProcess::NormalExit) result.exitCode = p.exitCode();
  return result;
}

}  // namespace shell
