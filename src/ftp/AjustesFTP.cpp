#include "ftp/AjustesFTP.h"

#include "platform/suite/ProgramConfig.h"

namespace ftp {

inet::FtpOptions opcionesConexion() {
  inet::FtpOptions o;
  const QString tls = suite::ProgramConfig::value(QStringLiteral("FtpTls")).trimmed().toLower();
  if (tls == QLatin1String("off")) o.tls = inet::FtpOptions::Tls::Off;
  else if (tls == QLatin1String("required")) o.tls = inet::FtpOptions::Tls::Required;
  else o.tls = inet::FtpOptions::Tls::Try;
  o.caFile = suite::ProgramConfig::value(QStringLiteral("FtpCertificadosCA")).trimmed();
  o.connectTimeout = suite::ProgramConfig::intValue(QStringLiteral("FtpTiempoConexion"), 30);
  o.lowSpeedTime = suite::ProgramConfig::intValue(QStringLiteral("FtpTiempoSinRespuesta"), 60);
  o.listingLimit = qint64(suite::ProgramConfig::intValue(QStringLiteral("FtpLimiteListadoMB"), 64)) * 1024 * 1024;
  return o;
}

QString servidorAlternativo() { return suite::ProgramConfig::value(QStringLiteral("FtpServidorAlternativo")).trimmed(); }

}  // namespace ftp
