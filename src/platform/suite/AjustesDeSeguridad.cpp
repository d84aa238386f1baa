#include "platform/suite/AjustesDeSeguridad.h"

#include <QFile>
#include <optional>

#include <unistd.h>

#include "platform/runtime/RegularFile.h"
#include "platform/suite/ConfigText.h"
#include "platform/suite/ProgramConfig.h"

namespace suite {
namespace {
constexpr qint64 kMaxCertificados = 64LL * 1024 * 1024;  // far above any authority bundle

// The one value `key` is given (trimmed; "" when no line gives it); nullopt with `error` set when the file
// cannot be read, or when two of its lines give values that differ (`cs` says whether letter case counts):
// a default or either line could be the one the administrator meant.
std::optional<QString> valorUnico(const QString& key, Qt::CaseSensitivity cs, QString& error) {
  QString porque;
  const QList<ProgramConfig::Line> lineas = ProgramConfig::lines(key, porque);
  if (!porque.isEmpty()) {
    error = QStringLiteral("No se puede leer %1: %2").arg(key, porque);
    return std::nullopt;
  }
  if (lineas.isEmpty()) return QString();
  const QString valor = lineas.first().value.trimmed();
  for (const ProgramConfig::Line& otra : lineas)
    if (otra.value.trimmed().compare(valor, cs) != 0) {
      error = QStringLiteral("%1 tiene dos valores distintos en %2: \"%3\" en la línea %4 y \"%5\" en la línea %6; deje uno solo")
                  .arg(key, ProgramConfig::path(), visibleText(valor), QString::number(lineas.first().number),
                       visibleText(otra.value.trimmed()), QString::number(otra.number));
      return std::nullopt;
    }
  return valor;
}

}  // namespace

QString eleccionDeSeguridad(const QString& key, const QStringList& admitidos, const QString& porOmision, QString& error) {
  error.clear();
  const std::optional<QString> leido = valorUnico(key, Qt::CaseInsensitive, error);
  if (!leido) return QString();
  const QString valor = *leido;
  if (valor.isEmpty()) return porOmision;
  for (const QString& a : admitidos)
    if (valor.compare(a, Qt::CaseInsensitive) == 0) return a;
  error = QStringLiteral("El valor \"%1\" de %2 en %3 no es válido; valores admitidos: %4")
              .arg(visibleText(valor), key, ProgramConfig::path(), admitidos.join(QStringLiteral(", ")));
  return QString();
}

QString archivoDeCertificados(const QString& key, QString& error) {
  error.clear();
  const std::optional<QString> leido = valorUnico(key, Qt::CaseSensitive, error);
  if (!leido) return QString();
  const QString archivo = *leido;
  if (archivo.isEmpty()) return QString();
  // The system would open the name only up to the NUL: another file than the one shown.
  if (archivo.contains(QChar(u'\0'))) {
    error = QStringLiteral("El archivo de certificados \"%1\" que indica %2 en %3 no se puede leer: el nombre lleva un carácter nulo")
                .arg(visibleText(archivo), key, ProgramConfig::path());
    return QString();
  }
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
