/*
 * Builds an ODBC data source over one database file and points the driver manager at it through
 * ODBCINI and ODBCSYSINI for the object's life. The constructor saves the earlier values of both
 * variables and checks that the driver and the extension exist. It then writes odbc.ini into its
 * temporary folder. Any failure sets m_error and leaves the environment as it was. conecta then
 * reopens gDB through that source.
 */
#include "startup/support/FuenteOdbc.h"

#include <QFile>
#include <QFileInfo>

#include "data/DB_Dll.h"
#include "platform/adodb/SqliteCollation.h"
#include "startup/support/BaseArranque.h"
#include "startup/support/FuentesOdbc.h"

namespace {

// The driver manager keeps what it read of a data source for the rest of the process: each object of a
// test program names its own.
QString nombreNuevo() {
  static int creadas = 0;
  // Gives each object in a process a new name: the first gets "ZENODBC", the second "ZENODBC2",
  // the third "ZENODBC3".
  return ++creadas == 1 ? QStringLiteral("ZENODBC") : QStringLiteral("ZENODBC%1").arg(creadas);
}

}  // namespace

FuenteOdbc::FuenteOdbc(const QString& archivo)
    : m_nombre(nombreNuevo()),
      m_odbcIni(qgetenv("ODBCINI")),
      m_odbcSysIni(qgetenv("ODBCSYSINI")),
      m_habiaIni(qEnvironmentVariableIsSet("ODBCINI")),
      m_habiaSysIni(qEnvironmentVariableIsSet("ODBCSYSINI")) {
  // Each check returns before qputenv, so a source that could not be written never changes the
  // environment.
  if (!QFileInfo::exists(kControladorSqliteOdbc)) {
    m_error = QStringLiteral("the SQLite ODBC driver (libsqliteodbc) is missing");
    return;
  }
  if (adodb::sqliteExtensionPath().isEmpty()) {
    m_error = QStringLiteral("the program's SQLite extension was not found");
    return;
  }
  QFile ini(m_dir.filePath(QStringLiteral("odbc.ini")));
  if (!ini.open(QIODevice::WriteOnly) || ini.write(seccionFuenteOdbc(m_nombre, archivo).toUtf8()) < 0) {
    m_error = ini.errorString();
    return;
  }
  ini.close();
  qputenv("ODBCINI", ini.fileName().toUtf8());
  qputenv("ODBCSYSINI", m_dir.path().toUtf8());
}

FuenteOdbc::~FuenteOdbc() {
  // gDB is closed before the variables are restored, so no connection outlives the data source it
  // was opened through.
  BaseArranque::cierra(gDB());
  if (m_habiaIni) qputenv("ODBCINI", m_odbcIni);
  else qunsetenv("ODBCINI");
  if (m_habiaSysIni) qputenv("ODBCSYSINI", m_odbcSysIni);
  else qunsetenv("ODBCSYSINI");
}

bool FuenteOdbc::conecta() const {
  if (!m_error.isEmpty()) return false;
  DB_Dll& db = gDB();
  // Closing first clears the server, login and connection string of any earlier open before the
  // ODBC ones are set.
  BaseArranque::cierra(db);
  db.gServidor = QStringLiteral("ODBC#");
  db.gDBName = m_nombre;
  db.gUsuario = QStringLiteral("admin");
  db.gUserPassWord = QStringLiteral("x");
  db.OpenServerADODB(false, 3, QString(), true, false);
  return db.gOpenFlag;
}
