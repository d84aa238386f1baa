/*
 * Runs GActualizarDatoScript batches through the ODBC backend on a fresh company database, opened
 * once for the class through the global gDB() connection. A batch that breaks a unique key must
 * leave nothing in TA_MENU, show the operator one prompt, and log one AUX_ERR row with native
 * error 2627 that holds the executed text. The success test expects exactly two rows. That count
 * depends on the first test having committed nothing, so the two tests share state and rely on
 * their order.
 */
#include <QtTest>

#include "data/DB_Dll.h"
#include "data/LotesSQL.h"
#include "data/support/CuentaFilas.h"
#include "db/Database.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/runtime/Prompt.h"

// The statement batch through the odbc backend: the company database reached through the SQLite ODBC
// driver, registered in a driver file of the test's own (ODBCSYSINI, set up by the adodb tests' fixture).
class TestLotesOdbc : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  OdbcDriverFixture m_odbc;

 private slots:
  void initTestCase() {
    // A skip in initTestCase skips every test in the class.
    if (!m_odbc.available()) QSKIP("the SQLite ODBC driver is not installed");
    QVERIFY(m_dir.isValid());
    const QString archivo = m_dir.filePath("empresa.db");
    QString error;
    QVERIFY2(db::createDatabase(archivo, db::Kind::Company, &error), qPrintable(error));
    gDB().gUsuario = QStringLiteral("ana");
    // The connection string comes from the fixture, so the driver it registered is the one used.
    gDB().OpenServerADODB(false, 3, m_odbc.connectionString(archivo), false, false);
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gCnn.State(), int(adodb::adStateOpen));
  }

  void batchBreakingAUniqueKeyCommitsNothing() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    // Both rows use key 'M1', so the second INSERT breaks the unique key after the first has run.
    const QStringList lineas{"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'Zentora', 'Bonos')",
                             "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'Otro', 'Doble')"};
    bool hayError = false;
    qint32 nativo = 0;
    QString ejecutada, texto;
    GActualizarDatoScript(lineas, hayError, nativo, false, false, ejecutada, texto, true);
    QVERIFY(hayError);
    QCOMPARE(nativo, 2627);
    QCOMPARE(cuenta("TA_MENU"), 0);
    QCOMPARE(cuenta("AUX_ERR"), 1);
    // The AUX_ERR row found by error 2627 must store exactly the text the batch reports as
    // executed.
    QCOMPARE(gDB().DatosTabla("AUX_ERR", "2627", "sql", "Error", 3), rt::Value(ejecutada));
    QCOMPARE(prompt.shown.size(), 1);
  }

  // This test runs on the same database as the failing batch. The count of two holds only because
  // that batch was rolled back.
  void successfulBatchCommits() {
    bool hayError = true;
    qint32 nativo = -1;
    QString ejecutada, texto;
    // The doubled quote must reach the table as a single apostrophe.
    GActualizarDatoScript(
        {"INSERT INTO TA_MENU (Clave, Nombre) VALUES ('M3', 'D''Alessio')", "INSERT INTO TA_MENU (Clave, Nombre) VALUES ('M4', 'Otra')"},
        hayError, nativo, false, false, ejecutada, texto, true);
    QVERIFY(!hayError);
    QCOMPARE(nativo, 0);
    QCOMPARE(cuenta("TA_MENU"), 2);
    QVERIFY(gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS")));
  }
};

QTEST_GUILESS_MAIN(TestLotesOdbc)
#include "test_lotes_odbc.moc"
