#include "BaseDemo.h"

#include <QFile>
#include <QProcess>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"

BaseDemo::BaseDemo() : m_appDirAnterior(qgetenv("ZEN_APP_DIR")), m_configAnterior(qgetenv("ZEN_CONFIG_FILE")) {
  qputenv("ZEN_APP_DIR", QFile::encodeName(m_dir.path()));
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("zentora.conf"))));
  QProcess p;
  p.start(qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/db/zen_demo"), {m_dir.path()});
  m_valida = m_dir.isValid() && p.waitForFinished(120000) && p.exitCode() == 0;
  ajustes().clear();
  setLectorConfiguracion([](const QString& clave) { return ajustes().value(clave.toUpper(), QStringLiteral(" ")); });
}

BaseDemo::~BaseDemo() {
  desconecta();
  setLectorConfiguracion({});
  qputenv("ZEN_APP_DIR", m_appDirAnterior);
  qputenv("ZEN_CONFIG_FILE", m_configAnterior);
}

QHash<QString, QString>& BaseDemo::ajustes() {
  static QHash<QString, QString> a;
  return a;
}

bool BaseDemo::conecta(const QString& usuario) {
  desconecta();
  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("demo.db");
  gDB().gUsuario = usuario;
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  return gDB().gOpenFlag;
}

void BaseDemo::desconecta() {
  DB_Dll& db = gDB();
  try {
    if (db.gCnn.State() != 0) db.gCnn.Close();
  } catch (...) {
  }
  db.gOpenFlag = false;
  db.gServidor.clear();
  db.gDBName.clear();
  db.gUsuario.clear();
  db.gConnString.clear();
  db.gEsAdmin = false;
}
