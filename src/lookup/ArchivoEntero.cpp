#include "lookup/ArchivoEntero.h"

#include <QFile>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"

namespace archivo_entero {

void falla(const QString& ruta, const QString& detalle) {
  throw rt::VbError(rt::errPathFileAccess, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta +
                                              QStringLiteral(" (") + detalle + QLatin1Char(')'));
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  if (!f.exists()) return QByteArray();
  if (!f.open(QIODevice::ReadOnly)) falla(ruta, f.errorString());
  return f.readAll();
}

void reemplaza(const QString& ruta, const QByteArray& datos, const std::function<void()>& antesDeReemplazar) {
  rt::AtomicFile f(ruta);  // an uncommitted copy is dropped, the old file left whole
  if (!f.open() || !f.write(datos)) falla(ruta, f.errorString());
  if (antesDeReemplazar) antesDeReemplazar();
  if (!f.commit()) falla(ruta, f.errorString());
}

}  // namespace archivo_entero
