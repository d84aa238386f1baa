#include "data/ManejaError.h"

#include "data/CarpetaTemporal.h"
#include "data/ErrorLog.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"

namespace {

struct LogHandle {
  int fd;
  ~LogHandle() { errlog::closeLog(fd); }
};

}  // namespace

int ManejaError(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina) {
  int answer = rt::vbAbort;
  try {
    // Opened first, so that the log exists even when nothing is pending.
    const QString folder = CarpetaTemporal();
    LogHandle log{folder.isEmpty() ? -1 : errlog::openLog(folder + errlog::kLogName)};
    if (CodErr.number == 0) return 0;
    const QString message = errlog::message(CodErr);
    answer = rt::MsgBox(message, Botones, errlog::title(CodErr, Rutina, errlog::kSuffixCentral));
    errlog::appendLine(log.fd, errlog::logLine(QDateTime::currentDateTime(), Rutina, message, answer));
  } catch (const rt::ProgramEnded&) {
    throw;
  } catch (...) {
    // The dialog never raises to its caller: a failing step only loses its part.
  }
  return answer;
}

rt::StepRunner::Handler DialogoError(const QString& Rutina) {
  return [Rutina](const rt::ErrorRecord& e) { return ManejaError(e, rt::kErrorButtons, Rutina); };
}

rt::StepRunner PasosManejaError(const QString& Rutina) { return rt::StepRunner(DialogoError(Rutina)); }
