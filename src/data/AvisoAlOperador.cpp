/*
 * Shows an error dialog and logs the answer. Each part runs as a StepRunner step, so a part that
 * fails is skipped and the later ones still run. The Log guard closes whatever descriptor was
 * opened, on every return.
 */
#include "data/AvisoAlOperador.h"

#include <QDateTime>

#include "data/ErrorLog.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

namespace {

struct Log {
  int fd = -1;
  ~Log() { errlog::closeLog(fd); }
};

}  // namespace

int AvisoAlOperador(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina, const FormaAviso& forma) {
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  Log log;
  if (forma.logAntes) pasos.step([&] { log.fd = errlog::openLog(forma.rutaLog()); });
  // With logAntes the log has already been opened, and so created, before this early return for
  // error 0.
  if (CodErr.number == 0) return 0;
  int respuesta = 0;
  QString mensaje;
  // mensaje and respuesta live outside the steps so that the logging step can use them; if this
  // step fails they keep their earlier values.
  pasos.step([&] {
    mensaje = errlog::message(CodErr);
    respuesta = rt::MsgBox(mensaje, Botones, errlog::title(CodErr, Rutina, forma.sufijo));
  });
  pasos.step([&] {
    const QString linea = errlog::logLine(QDateTime::currentDateTime(), Rutina, mensaje, respuesta);
    if (!forma.logAntes) log.fd = errlog::openLog(forma.rutaLog());
    errlog::appendLine(log.fd, linea);
  });
  return respuesta;
}
