/*
 * Reads the FTP settings of the program configuration into an inet::FtpOptions and gives the
 * fallback host. It returns at the first setting whose reader fills `error`.
 */
#include "ftp/AjustesFTP.h"

#include "platform/suite/AjustesDeSeguridad.h"
#include "platform/suite/ProgramConfig.h"

namespace ftp {

bool opcionesConexion(inet::FtpOptions& o, QString& error) {
  using suite::ProgramConfig;
  const QString tls = suite::eleccionDeSeguridad(
      QStringLiteral("FtpTls"), {QStringLiteral("off"), QStringLiteral("try"), QStringLiteral("required")}, QStringLiteral("try"), error);
  // A bad FtpTls value is reported through `error`; returning here leaves every field of `o`
  // unassigned.
  if (!error.isEmpty()) return false;
  o.tls = tls == QLatin1String("off")        ? inet::FtpOptions::Tls::Off
          : tls == QLatin1String("required") ? inet::FtpOptions::Tls::Required
                                             : inet::FtpOptions::Tls::Try;
  o.caFile = suite::archivoDeCertificados(QStringLiteral("FtpCertificadosCA"), error);
  if (!error.isEmpty()) return false;
  o.connectTimeout = ProgramConfig::intValue(QStringLiteral("FtpTiempoConexion"), 30);
  o.lowSpeedTime = ProgramConfig::intValue(QStringLiteral("FtpTiempoSinRespuesta"), 60);
  // The product is taken as qint64 so a large megabyte count cannot overflow int; the default 64
  // gives 67108864 bytes.
  o.listingLimit = qint64(ProgramConfig::intValue(QStringLiteral("FtpLimiteListadoMB"), 64)) * 1024 * 1024;
  return true;
}

QString servidorAlternativo() { return suite::ProgramConfig::value(QStringLiteral("FtpServidorAlternativo")).trimmed(); }

}  // namespace ftp
