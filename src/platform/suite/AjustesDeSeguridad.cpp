#include "platform/suite/AjustesDeSeguridad.h"

#include <unistd.h>

#include "platform/runtime/RegularFile.h"
#include "platform/suite/ProgramConfig.h"

namespace suite {

QString eleccionDeSeguridad(const QString& key, const QStringList& admitidos, const QString& porOmision, QString& error) {
  error.clear();
  const QString valor = ProgramConfig::value(key).trimmed();
  if (valor.isEmpty()) return porOmision;
  for (const QString& a : admitidos)
    if (valor.compare(a, Qt::CaseInsensitive) == 0) return a;
  error = QStringLiteral("El valor \"%1\" de %2 en %3 no es válido; valores admitidos: %4")
              .arg(valor, key, ProgramConfig::path(), admitidos.join(QStringLiteral(", ")));
  return QString();
}

QString archivoDeCertificados(const QString& key, QString& error) {
  error.clear();
  const QString archivo = ProgramConfig::value(key).trimmed();
  if (archivo.isEmpty()) return QString();
  rt::FileRefusal rechazo = rt::FileRefusal::None;
  QString porque;
  const int fd = rt::openRegularFile(archivo, true, &rechazo, &porque);
  if (fd >= 0) {
    ::close(fd);
    return archivo;
  }
  error = rechazo == rt::FileRefusal::Missing
              ? QStringLiteral("No existe el archivo de certificados \"%1\" que indica %2 en %3").arg(archivo, key, ProgramConfig::path())
              : QStringLiteral("El archivo de certificados \"%1\" que indica %2 en %3 no se puede leer: %4")
                    .arg(archivo, key, ProgramConfig::path(), porque);
  return QString();
}

}  // namespace suite
