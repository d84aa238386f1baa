#include <QDateTime>
#include <QDir>

#include "data/DB_Dll.h"
#include "data/ErrorLog.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"

int DB_Dll::TratamientoErrores(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina) {
  if (CodErr.number == 0) return 0;
  int respuesta = 0;
  try {
    const QString mensaje = errlog::message(CodErr);
    respuesta = rt::MsgBox(mensaje, Botones, errlog::title(CodErr, Rutina, errlog::kSuffixData));
    // The line is built before the log is opened; a log that cannot be written loses it silently.
    const QString linea = errlog::logLine(QDateTime::currentDateTime(), Rutina, mensaje, respuesta);
    // A relative log path names a file in the program folder, not in whatever folder the program runs in.
    QString ruta = gLogErr.isEmpty() ? errlog::kLogName : gLogErr;
    if (QDir::isRelativePath(ruta)) ruta = gUtil().AgregaBarra(RutaAplicacion()) + ruta;
    errlog::appendLine(ruta, linea);
  } catch (const std::exception&) {
  }
  return respuesta;
}
