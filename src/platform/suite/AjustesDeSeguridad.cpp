#include "platform/suite/AjustesDeSeguridad.h"

#include <QFile>

#include <unistd.h>

#include "platform/runtime/RegularFile.h"
#include "platform/suite/ProgramConfig.h"

namespace suite {
namespace {
constexpr qint64 kMaxCertificados = 64LL * 1024 * 1024;  // far above any authority bundle
}  // namespace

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
    // Certificates in PEM, as the TLS library reads them: a file without one would only fail at the handshake,
    // after connecting.
    QFile f;
    const bool leido = f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QByteArray texto = leido ? f.read(kMaxCertificados) : QByteArray();
    if (!leido) ::close(fd);
    if (texto.contains("-----BEGIN CERTIFICATE-----") || texto.contains("-----BEGIN TRUSTED CERTIFICATE-----")) return archivo;
    error = QStringLiteral("El archivo de certificados \"%1\" que indica %2 en %3 no contiene ningún certificado (PEM)")
                .arg(archivo, key, ProgramConfig::path());
    return QString();
  }
  error = rechazo == rt::FileRefusal::Missing
              ? QStringLiteral("No existe el archivo de certificados \"%1\" que indica %2 en %3").arg(archivo, key, ProgramConfig::path())
              : QStringLiteral("El archivo de certificados \"%1\" que indica %2 en %3 no se puede leer: %4")
                    .arg(archivo, key, ProgramConfig::path(), porque);
  return QString();
}

}  // namespace suite
