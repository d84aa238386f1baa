#include "lookup/ArchivoEntero.h"

#include <QFile>
#include <QSaveFile>

#include "platform/runtime/ErrorRecord.h"

namespace archivo_entero {

void falla(const QString& ruta, const QString& detalle) {
  throw rt::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta + QStringLiteral(" (") + detalle +
                            QLatin1Char(')'));
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  if (!f.exists()) return QByteArray();
  if (!f.open(QIODevice::ReadOnly)) falla(ruta, f.errorString());
  return f.readAll();
}

void reemplaza(const QString& ruta, const QByteArray& datos, const std::function<void()>& antesDeReemplazar) {
  // Unbuffered: a short write (a full disk) shows here, not only in the flush inside commit().
  QSaveFile f(ruta);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) falla(ruta, f.errorString());
  if (f.write(datos) != datos.size()) {
    const QString e = f.errorString();
    f.cancelWriting();
    falla(ruta, e);
  }
  if (antesDeReemplazar) antesDeReemplazar();
  if (!f.commit()) falla(ruta, f.errorString());
}

}  // namespace archivo_entero
