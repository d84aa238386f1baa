#include <QtTest>

#include "data/DB_Dll.h"
#include "db/Database.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/adodb/SqliteBackend.h"
#include "platform/adodb/WrappedBackend.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/runtime/Prompt.h"

namespace {

// The machine's Access driver, stood in for by the embedded engine: it opens the file the driver string
// names (DBQ) and keeps the string it was given.
class AccessSobreSqlite : public adodb::WrappedBackend {
 public:
  explicit AccessSobreSqlite(QString* cadena) : WrappedBackend(std::make_unique<adodb::SqliteBackend>()), m_cadena(cadena) {}
  bool open(const adodb::ConnectionTarget& t, int loginTimeout, adodb::AdoError* e) override {
    *m_cadena = t.odbcString;
    adodb::ConnectionTarget archivo = t;
    archivo.kind = adodb::ConnectionTarget::Kind::Sqlite;
    archivo.sqliteFile = adodb::parseConnectionString(t.odbcString).value(QStringLiteral("dbq"));
    return inner().open(archivo, loginTimeout, e);
  }

 private:
  QString* m_cadena;
};

}  // namespace

// The connection string the data-access object keeps after an open names the database and the user, never
// the password, whichever way the connection was opened; the password stays in gUserPassWord alone.
class TestCadenaSinClave : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // An Access driver registered on the machine (its engine is replaced below).
  OdbcDriverFixture m_odbc{QStringLiteral("ZenAccess MDB")};

  QString empresa() const { return m_dir.filePath(QStringLiteral("empresa.db")); }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(db::createDatabase(empresa(), db::Kind::Company, &error), qPrintable(error));
  }

  void accessFile() {
    if (!m_odbc.available()) QSKIP("the SQLite ODBC driver is not installed");
    QString alDriver;
    adodb::setBackendWrapper([&alDriver](std::unique_ptr<adodb::Backend>) { return std::make_unique<AccessSobreSqlite>(&alDriver); });
    const auto restaura = qScopeGuard([] { adodb::setBackendWrapper({}); });
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    DB_Dll db;
    db.gProveedor = db.pJETOLEDB40();
    db.gDBName = empresa();
    db.gUsuario = QStringLiteral("ana");
    db.gUserPassWord = QStringLiteral("Acc3s0-Secreto");
    db.OpenLocalADODB(QString(), QStringLiteral("User ID"), QStringLiteral("Password"));
    QVERIFY2(prompt.shown.isEmpty(), prompt.shown.isEmpty() ? "" : qPrintable(prompt.shown[0].text));
    QCOMPARE(db.gCnn.State(), int(adodb::adStateOpen));
    for (const QString& texto : {db.gConnString, db.gCnn.ConnectionString()})
      QVERIFY2(!texto.contains(QStringLiteral("Secreto")), qPrintable(texto));
    QVERIFY2(db.gConnString.contains(QStringLiteral("Data Source =") + empresa()) && db.gConnString.contains(QStringLiteral("User ID=ana")),
             qPrintable(db.gConnString));
    QCOMPARE(db.gUserPassWord, QStringLiteral("Acc3s0-Secreto"));
    QVERIFY(alDriver.contains(QStringLiteral("=Acc3s0-Secreto;")));  // the driver had it for the open
  }

  // A caller's ready string opens as it is, password included, and is kept without it.
  void callersReadyString() {
    DB_Dll db;
    db.gUsuario = QStringLiteral("ana");
    const QString cadena =
        QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =") + empresa() + QStringLiteral(";UId=ana;Pwd=Lista-Secreta;");
    db.OpenServerADODB(false, 3, cadena, false, false);
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gCnn.State(), int(adodb::adStateOpen));
    for (const QString& texto : {db.gConnString, db.gCnn.ConnectionString()})
      QVERIFY2(!texto.contains(QStringLiteral("Secreta")), qPrintable(texto));
    QVERIFY2(db.gConnString.contains(QStringLiteral("UId=ana")), qPrintable(db.gConnString));
  }
};

QTEST_GUILESS_MAIN(TestCadenaSinClave)
#include "test_cadena_sin_clave.moc"
