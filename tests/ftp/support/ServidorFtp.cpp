#include "ServidorFtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/suite/ProgramConfig.h"

namespace testsupport {

ServidorFtp ServidorFtp::lee() {
  ServidorFtp s;
  QFile f(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/tests/ftp/ftp-server/state.json"));
  if (!f.open(QIODevice::ReadOnly)) return s;
  const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  s.port = o.value(QStringLiteral("port")).toInt();
  s.tlsPort = o.value(QStringLiteral("tls_port")).toInt();
  s.root = o.value(QStringLiteral("root")).toString();
  s.caFile = o.value(QStringLiteral("cafile")).toString();
  const QJsonObject users = o.value(QStringLiteral("users")).toObject();
  s.claveEscritor = users.value(s.escritor).toString();
  s.claveLector = users.value(s.lector).toString();
  s.ok = s.port > 0;
  return s;
}

QString ServidorFtp::carpeta(const QString& name) const {
  const QString rel = name + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
  QDir(root + QLatin1Char('/') + rel).removeRecursively();
  QDir(root).mkpath(rel);
  return QLatin1Char('/') + rel;
}

ConfiguracionTemporal::ConfiguracionTemporal() {
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("zentora.conf"))));
}

ConfiguracionTemporal::~ConfiguracionTemporal() { qunsetenv("ZEN_CONFIG_FILE"); }

void ConfiguracionTemporal::pon(const QString& key, const QString& value) { suite::ProgramConfig::setValue(key, value); }

}  // namespace testsupport
