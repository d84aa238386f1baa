#include <QDir>

#include "data/AvisoAlOperador.h"
#include "data/DB_Dll.h"
#include "data/ErrorLog.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"

int DB_Dll::TratamientoErrores(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina) {
  // The log is opened only once the answer is known. A relative log path names a file in the program
  // folder, not in whatever folder the program runs in.
  const FormaAviso propia{errlog::kSuffixData, [this] {
                            const QString ruta = gLogErr.isEmpty() ? errlog::kLogName : gLogErr;
                            return QDir::isRelativePath(ruta) ? gUtil().AgregaBarra(RutaAplicacion()) + ruta : ruta;
                          }};
  return AvisoAlOperador(CodErr, Botones, Rutina, propia);
}
