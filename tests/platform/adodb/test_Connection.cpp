/*
 * Tests Connection against the fixture's SQLite file; some cases also run through the SQLite ODBC
 * driver that m_driver registers when the test object is built. The cases cover open and close
 * states and their errors, and SQL Server-style batches and functions run on SQLite. They also
 * check provider errors with their numbers, native codes and SQL states, plus transactions, schema
 * lookups, timeouts and locking between two connections. Finally they cover a file reindexed from
 * the earlier text order and injected link failures. Colgador plays a server that hangs up at once
 * and counts the calls it gets. cleanup resets fault injection after each test, so no plan carries
 * over to the next one.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteTextOrder.h"
#include "platform/adodb/support/AdodbFixture.h"
#include "platform/adodb/support/EarlierTextOrder.h"
#include "platform/adodb/support/FaultInjection.h"
#include "platform/adodb/support/ParameterisedQuery.h"
#include "support/TestSupport.h"

using namespace adodb;

namespace {

// A port of 127.0.0.1 that takes every connection and closes it at once, so a driver fails fast; counts them.
class Colgador {
 public:
  // m_fd is declared before m_puerto, so it is already initialised when puertoMudo receives it.
  Colgador() : m_puerto(testsupport::puertoMudo(m_fd)) {
    m_hilo = std::thread([this] {
      while (!m_fin) {
        pollfd p{m_fd, POLLIN, 0};
        // The 20 ms poll timeout makes the loop recheck m_fin often, so the destructor waits only
        // briefly.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0) continue;
        // The counter is atomic because the test thread reads it while this thread writes it.
        ++m_llamadas;
        ::close(c);
      }
    });
  }
  ~Colgador() {
    m_fin = true;
    // The thread is joined before the socket closes, so it never polls a closed descriptor.
    m_hilo.join();
    ::close(m_fd);
  }
  // Copying is deleted because the thread captures this.
  Colgador(const Colgador&) = delete;
  Colgador& operator=(const Colgador&) = delete;
  int puerto() const { return m_puerto; }
  int llamadas() const { return m_llamadas; }

 private:
  int m_fd = -1;
  int m_puerto = 0;
  std::atomic<bool> m_fin{false};
  std::atomic<int> m_llamadas{0};
  std::thread m_hilo;
};

}  // namespace

class TestConnection : public QObject {
  Q_OBJECT
  OdbcDriverFixture m_driver;

 private slots:
  void cleanup() { FaultInjection::reset(); }

  void openCloseAndState() {
    AdodbFixture fx;
    Connection cn;
    QCOMPARE(cn.State(), int(adStateClosed));
    // Before Open, Execute raises adErrInvalidConnection and adds nothing to the provider error
    // list.
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT 1")), adErrInvalidConnection);
    QCOMPARE(cn.errors().Count(), 0);  // errors of the layer itself leave the list empty
    EXPECT_VB_ERROR(cn.Close(), adErrObjectClosed);
    cn.Open(AdodbFixture::connectionString());
    QCOMPARE(cn.State(), int(adStateOpen));
    QCOMPARE(cn.dialect(), Dialect::Sqlite);
    // Opening a connection that is already open raises adErrObjectOpen.
    EXPECT_VB_ERROR(cn.Open(AdodbFixture::connectionString()), adErrObjectOpen);
    const QString reported = cn.ConnectionString();
    // The reported string leaves out the password but keeps the database part as it was given.
    QVERIFY(!reported.contains(QLatin1String("secreto")));
    QVERIFY(reported.contains(QLatin1String("Database =empresa.db")));
    cn.Close();
    QCOMPARE(cn.State(), int(adStateClosed));
    // The reported string lacks the password, so user and password go in as separate arguments.
    cn.Open(reported, QStringLiteral("sa"), QStringLiteral("secreto"));  // reopening as after a lost link
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios")).Fields(0).Value().toInt(), qint64(3));
  }

  void missingDatabaseFileFails() {
    AdodbFixture fx;
    Connection cn;
    // A missing file fails with E_FAIL_ and one provider error carrying nativeCannotOpenDatabase.
    EXPECT_VB_ERROR(cn.Open(AdodbFixture::connectionString(QStringLiteral("otra.db"))), E_FAIL_);
    QCOMPARE(cn.State(), int(adStateClosed));
    QCOMPARE(cn.errors().Count(), 1);
    QCOMPARE(cn.errors()[0].NativeError, qint32(nativeCannotOpenDatabase));
    QVERIFY(!QFileInfo::exists(fx.folder() + QStringLiteral("/otra.db")));  // never creates an empty file
  }

  // A driver's error reaches the error box in its own words, whole, however short the password.
  void driverErrorKeepsItsWordsAroundAShortPassword() {
    // A port with nothing listening makes FreeTDS fail fast, using the "FreeTDS" entry that
    // m_driver registers when the library is installed.
    const int puerto = testsupport::puertoCerrado();
    QVERIFY(puerto > 0);
    Connection cn;
    // A one-letter password: the driver's description must keep its own words and carry no "****"
    // mask.
    EXPECT_VB_ERROR(cn.Open(QStringLiteral("Driver={FreeTDS};Server=127.0.0.1;Port=%1;UID=sa;PWD=x;Connect Timeout=5;").arg(puerto)),
                    E_FAIL_);
    const QString texto = cn.errors()[0].Description;
    QVERIFY2(texto.contains(QLatin1String("[FreeTDS]")) && texto.contains(QLatin1String("does not exist")) &&
                 !texto.contains(QLatin1String("****")),
             qPrintable(texto));
  }

  // FreeTDS ends a braced value at its first "}", so what follows would be read as keywords of its own: such a
  // password (written "PWD={x}};Port=...;{}") reached another port. A SQL Server login value holding "}" is
  // refused, in words that do not show it, before any server is reached.
  void sqlServerLoginValueFreeTdsWouldCutIsRefused() {
    // servidor is the port the connection names; otro is the port that a cut password would reach.
    const Colgador servidor, otro;
    QVERIFY(servidor.puerto() > 0 && otro.puerto() > 0);
    Connection cn;
    // The password embeds "};Port=N;{", which would close the braced value early.
    const QString clave = QStringLiteral("x};Port=%1;{").arg(otro.puerto());
    EXPECT_VB_ERROR(cn.Open(ConnectionData{QStringLiteral("SQLOLEDB"), QStringLiteral("127.0.0.1:%1").arg(servidor.puerto()),
                                           QStringLiteral("E"), QStringLiteral("sa"), clave, QStringLiteral("Connect Timeout=3;")}),
                    E_FAIL_);
    // Both counters at zero show the refusal happened before any connection was made.
    QCOMPARE(otro.llamadas(), 0);  // the password chose the port
    QCOMPARE(servidor.llamadas(), 0);
    QCOMPARE(cn.State(), int(adStateClosed));
    QCOMPARE(cn.errors().Count(), 1);
    QCOMPARE(
        cn.errors()[0].Description,
        QStringLiteral("La contraseña lleva \"}\", que el controlador de SQL Server (FreeTDS) no lee dentro de un valor: no se abre la "
                       "conexión"));
  }

  void executeReportsRecordsAffected() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    qint64 n = -5;
    // Three statements separated by \r, the second written without INTO; n adds up the rows of all
    // three, 3.
    Recordset none = cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'Uno')\r"
                                               "INSERT MA_CUENTAS (Codigo, Nombre) VALUES ('2', 'Dos')\r"
                                               "INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('3', 'Tres')"),
                                &n);
    QCOMPARE(n, qint64(3));
    QCOMPARE(none.State(), int(adStateClosed));
    // "+" joins texts as in SQL Server, and n is passed by reference: two rows change.
    cn.Execute(QStringLiteral("UPDATE MA_CUENTAS SET Nombre = Nombre + ' x' WHERE Codigo IN ('1','2')"), n);
    QCOMPARE(n, qint64(2));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nombre FROM MA_CUENTAS WHERE Codigo='1'")), QStringLiteral("Uno x"));
    // DELETE without FROM matches nothing, and n is set to 0 rather than left as it was.
    cn.Execute(QStringLiteral("DELETE MA_CUENTAS WHERE Codigo = 'nada'"), n);
    QCOMPARE(n, qint64(0));
    // SET NOCOUNT ON, TOP, the dbo. prefix and with(nolock) are all accepted. Descending order
    // puts "3" first, and the field name is found despite its different case.
    Recordset rs = cn.Execute(QStringLiteral("SET NOCOUNT ON\rSELECT TOP 2 Codigo FROM dbo.MA_CUENTAS with(nolock) ORDER BY Codigo DESC"));
    QCOMPARE(rs.State(), int(adStateOpen));
    QCOMPARE(rs.RecordCount(), qint64(2));
    QCOMPARE(rs(QStringLiteral("codigo")).Value().toString(), QStringLiteral("3"));
  }

  void providerErrorsFillTheListAndRaise_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<qint32>("native");
    QTest::addColumn<QString>("state");
    // 'ANA ' collides with the key 'ana', since ZEN_CI ignores case and trailing blanks.
    QTest::newRow("unique key") << "INSERT INTO ta_usuarios (nombre) VALUES ('ANA ')" << DB_E_INTEGRITYVIOLATION << qint32(2627) << "23000";
    // Tipo 7 is not an Id in TA_TIPOS.
    QTest::newRow("foreign key") << "INSERT INTO MA_CUENTAS (Codigo, Nombre, Tipo) VALUES ('9', 'x', 7)" << DB_E_INTEGRITYVIOLATION
                                 << qint32(547) << "23000";
    QTest::newRow("not null") << "INSERT INTO MA_CUENTAS (Codigo) VALUES ('9')" << DB_E_INTEGRITYVIOLATION << qint32(515) << "23000";
    // 31 characters fail the CHECK that allows at most 30.
    QTest::newRow("truncation") << "UPDATE ta_usuarios SET nombre = REPLICATE('x', 31) WHERE nombre = 'ana'" << DB_E_DATAOVERFLOW
                                << qint32(8152) << "22001";
    QTest::newRow("no such table") << "SELECT * FROM NO_EXISTE with(nolock)" << DB_E_NOTABLE << qint32(208) << "42S02";
    QTest::newRow("syntax") << "SELEC * FROM ta_usuarios" << DB_E_ERRORSINCOMMAND << qint32(102) << "42000";
  }
  void providerErrorsFillTheListAndRaise() {
    QFETCH(QString, sql);
    QFETCH(qint32, number);
    QFETCH(qint32, native);
    QFETCH(QString, state);
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    EXPECT_VB_ERROR(cn.Execute(sql), number);
    QVERIFY(cn.errors().Count() >= 1);
    QCOMPARE(cn.errors()[0].Number, number);
    QCOMPARE(cn.errors()[0].NativeError, native);
    QCOMPARE(cn.errors()[0].SQLState, state);
    cn.Execute(QStringLiteral("SELECT 1"));
    // A successful operation clears the list that the failure filled.
    QCOMPARE(cn.errors().Count(), 0);  // the next operation starts with an empty list
  }

  void parameterisedQueryBindsValues() {
    AdodbFixture fx;
    Connection cn;
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT ?"), {rt::Value(1)}), adErrInvalidConnection);
    cn.Open(AdodbFixture::connectionString());
    checkParameterisedQuery(cn);
  }

  // The same transaction through each back end: the embedded engine, and the file through the SQLite ODBC
  // driver registered in a driver file of the test's own.
  void failedBatchRollsBackWithEveryError_data() {
    QTest::addColumn<bool>("odbc");
    QTest::newRow("sqlite") << false;
    QTest::newRow("odbc") << true;
  }
  void failedBatchRollsBackWithEveryError() {
    QFETCH(bool, odbc);
    // Without the driver, the ODBC row fails instead of passing silently.
    QVERIFY2(!odbc || m_driver.available(), "the SQLite ODBC driver (libsqliteodbc) is not installed");
    AdodbFixture fx;
    Connection cn;
    cn.Open(odbc ? m_driver.connectionString(fx.file()) : AdodbFixture::connectionString());
    // The blank lines after BEGIN TRANSACTION are ignored, and the second insert repeats key '7'.
    const QString batch = QStringLiteral(
        "BEGIN TRANSACTION \r\r\rINSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('7', 'a')"
        "\rINSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('7', 'b')"
        "\rINSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('8', 'c')\r");
    EXPECT_VB_ERROR(cn.Execute(batch), DB_E_INTEGRITYVIOLATION);
    // The duplicate key comes first, then the note that the statement was ended.
    QCOMPARE(cn.errors().Count(), 2);
    QCOMPARE(cn.errors()[0].NativeError, qint32(2627));
    QCOMPARE(cn.errors()[1].NativeError, qint32(nativeStatementTerminated));
    cn.errors().Clear();
    // The failed batch leaves its transaction open, so the rollback also undoes the first insert
    // of '7'.
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("0"));
    // a good batch commits
    cn.Execute(QStringLiteral("BEGIN TRANSACTION \rINSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('7', 'a')\r"));
    cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("1"));
    // and so does one through the connection's own calls
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('8', 'c')"));
    cn.CommitTrans();
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("2"));
  }

  void transactionsNestAndRollBack() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // BeginTrans returns the new nesting level.
    QCOMPARE(cn.BeginTrans(), 1);
    cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'a')"));
    QCOMPARE(cn.BeginTrans(), 2);
    cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('2', 'b')"));
    cn.CommitTrans();  // inner level: nothing written yet
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("0"));
    // Rolling back the outer level undoes both inserts, including the one the inner commit kept.
    cn.RollbackTrans();
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).Fields(0).Value().toInt(), qint64(0));
    // With no transaction left open, a commit fails with native 3902.
    EXPECT_VB_ERROR(cn.CommitTrans(), DB_E_ERRORSINCOMMAND);
    QCOMPARE(cn.errors()[0].NativeError, qint32(3902));
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('3', 'c')"));
    cn.CommitTrans();
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nombre FROM MA_CUENTAS")), QStringLiteral("c"));
  }

  void textRulesAndFunctionsOfTheServer() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // 'CARLA  ' and 'ANA' match ana and carla by collation, and ORDER BY returns ana first.
    Recordset rs =
        cn.Execute(QStringLiteral("SELECT nombre, LEN('ab  ') AS l, CHARINDEX('RL', nombre) AS c, CONVERT(varchar(10), Alta, 103) AS f, "
                                  "ISNULL(Nota, 'sin') AS n, LEFT(nombre, 2) + '|' + RIGHT(nombre, 1) AS lr, getDate() AS hoy "
                                  "FROM ta_usuarios with(nolock) WHERE nombre = 'CARLA  ' OR nombre = 'ANA'  ORDER BY nombre"));
    QCOMPARE(rs.RecordCount(), qint64(2));
    QCOMPARE(rs(QStringLiteral("nombre")).Value().toString(), QStringLiteral("ana"));
    // LEN ignores trailing blanks: 'ab  ' gives 2.
    QCOMPARE(rs(QStringLiteral("l")).Value().toInt(), qint64(2));
    // Style 103 writes 2024-03-05 10:20:30 as 05/03/2024.
    QCOMPARE(rs(QStringLiteral("f")).Value().toString(), QStringLiteral("05/03/2024"));
    QCOMPARE(rs(QStringLiteral("n")).Value().toString(), QStringLiteral("sin"));
    // For 'ana', LEFT(nombre, 2) is "an" and RIGHT(nombre, 1) is "a".
    QCOMPARE(rs(QStringLiteral("lr")).Value().toString(), QStringLiteral("an|a"));
    QCOMPARE(rs(QStringLiteral("hoy")).Type(), int(adDBTimeStamp));  // getDate() reads as a date
    QVERIFY(qAbs(rs(QStringLiteral("hoy")).Value().asDate().secsTo(QDateTime::currentDateTime())) < 60);
    rs.MoveNext();
    // On the carla row, 'RL' matches ignoring case, starting at position 3.
    QCOMPARE(rs(QStringLiteral("c")).Value().toInt(), qint64(3));
    // 'BRUNO' matches Bruno, and 'Ñandú' matches no row, giving 1.
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios WHERE nombre IN ('BRUNO', 'Ñandú')")).Fields(0).Value().toInt(),
             qint64(1));
    // Function results lose the column's collation; the comparison still ignores case and trailing blanks.
    const auto count = [&](const char* where) {
      return cn.Execute(QStringLiteral("SELECT COUNT(*) FROM ta_usuarios WHERE ") + QLatin1String(where)).Fields(0).Value().toInt();
    };
    QCOMPARE(count("LTRIM(RTRIM(nombre)) = 'ANA'"), qint64(1));
    QCOMPARE(count("'BRUNO ' = LTRIM(nombre)"), qint64(1));
    // ana's NULL Nota becomes '  ', which equals '' once trailing blanks are ignored; the other
    // two notes do not match.
    QCOMPARE(count("ISNULL(Nota, '  ') = ''"), qint64(1));
    QCOMPARE(count("LTRIM(nombre) IN ('ANA', 'CARLA')"), qint64(2));
    QCOMPARE(count("LTRIM(nombre) NOT IN ('ANA', 'CARLA')"), qint64(1));
    // Of the three names, only carla sorts after BRUNO.
    QCOMPARE(count("LTRIM(nombre) > 'BRUNO'"), qint64(1));
  }

  void schemaOfTablesAndColumns() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    Recordset t = cn.OpenSchema(adSchemaTables);
    QStringList seen;
    for (; !t.Eof(); t.MoveNext())
      seen << t(QStringLiteral("TABLE_NAME")).Value().toString() + QLatin1Char(':') + t(QStringLiteral("TABLE_TYPE")).Value().toString();
    QVERIFY(seen.contains(QStringLiteral("ta_usuarios:TABLE")));
    QVERIFY(seen.contains(QStringLiteral("V_CUENTAS:VIEW")));
    // The restrictions are catalog, schema, table and column. The table name matches despite its
    // case and gives ta_usuarios' 7 columns, led by nombre, varchar(30).
    Recordset c = cn.OpenSchema(
        adSchemaColumns, {rt::Value(QStringLiteral("empresa.db")), rt::Value(), rt::Value(QStringLiteral("TA_USUARIOS")), rt::Value()});
    QCOMPARE(c.RecordCount(), qint64(7));
    QCOMPARE(c(QStringLiteral("COLUMN_NAME")).Value().toString(), QStringLiteral("nombre"));
    QCOMPARE(c(QStringLiteral("DATA_TYPE")).Value().toInt(), qint64(adVarChar));
    QCOMPARE(c(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toInt(), qint64(30));
    Recordset one = cn.OpenSchema(adSchemaColumns,
                                  {rt::Value(), rt::Value(), rt::Value(QStringLiteral("ta_usuarios")), rt::Value(QStringLiteral("SALDO"))});
    QCOMPARE(one.RecordCount(), qint64(1));
    QCOMPARE(one(QStringLiteral("DATA_TYPE")).Value().toInt(), qint64(adCurrency));
  }

  void conditionalStatementsAndIdentity() {
    AdodbFixture fx;
    // AUTOINCREMENT is created straight on the file, so @@IDENTITY has a key to report.
    fx.exec(QStringLiteral("CREATE TABLE Numeros (Id integer PRIMARY KEY AUTOINCREMENT, Valor int)"));
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    const QString guarded = QStringLiteral(
        "IF NOT EXISTS (SELECT * FROM MA_CUENTAS WHERE Codigo = '5') "
        "INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('5', 'cinco')");
    cn.Execute(guarded);
    // The second run finds code '5', so the guard stops a second insert.
    cn.Execute(guarded);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("1"));
    // an IF inside a branch that is not taken runs nothing
    cn.Execute(QStringLiteral(
        "IF EXISTS (SELECT * FROM MA_CUENTAS WHERE Codigo = 'zz') BEGIN\r"
        "IF NOT EXISTS (SELECT * FROM MA_CUENTAS WHERE Codigo = '6') INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('6', 'seis')\r"
        "END ELSE UPDATE MA_CUENTAS SET Nombre = 'otro' WHERE Codigo = '5'"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("1"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Nombre FROM MA_CUENTAS")), QStringLiteral("otro"));
    cn.Execute(QStringLiteral("INSERT INTO Numeros (Valor) VALUES (10)"));
    // The id of the second row into Numeros.
    Recordset id = cn.Execute(QStringLiteral("INSERT INTO Numeros (Valor) VALUES (20)\rSELECT @@IDENTITY AS Id"));
    QCOMPARE(id(QStringLiteral("Id")).Value().toInt(), qint64(2));
    // A batch nested too deeply to translate fails as a whole: even its first statement does not run.
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("DELETE MA_CUENTAS\r") + QString("IF 1=1 BEGIN ").repeated(5000) +
                               QStringLiteral("DELETE Numeros") + QString(" END").repeated(5000)),
                    DB_E_ERRORSINCOMMAND);
    QVERIFY(cn.errors()[0].Description.contains(QStringLiteral("nested too deeply")));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("1"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM Numeros")), QStringLiteral("2"));
  }

  void commandTimeoutStopsALongQuery() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    cn.setCommandTimeout(1);
    // The recursive CTE never ends, so the 1-second command timeout stops it.
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c")),
                    DB_E_ABORTLIMITREACHED);
    // Restoring the timeout shows the connection is still usable after the abort.
    cn.setCommandTimeout(30);
    QCOMPARE(cn.Execute(QStringLiteral("SELECT 1")).Fields(0).Value().toInt(), qint64(1));
  }

  // A file whose indexes hold the order before is rebuilt once, by the program or the driver: a lookup
  // through an index then finds its rows, and an ORDER BY read from one comes in the new order.
  void fileOfTheOrderBeforeIsReindexed_data() { failedBatchRollsBackWithEveryError_data(); }
  void fileOfTheOrderBeforeIsReindexed() {
    QFETCH(bool, odbc);
    QVERIFY2(!odbc || m_driver.available(), "the SQLite ODBC driver (libsqliteodbc) is not installed");
    AdodbFixture fx;
    QString usuarios = QStringLiteral("CREATE INDEX IX_Nota ON ta_usuarios (Nota)");
    for (const char* n : {"Zapata", "Álvarez", "alvarez", "Ñandú", "Núñez", "Nuñez", "Ávila", "Oso"})
      usuarios += QStringLiteral(";INSERT INTO ta_usuarios (nombre, Nota) VALUES ('%1', '%1')").arg(QString::fromUtf8(n));
    // The index and the accented names are left in the old order, with user_version 0.
    QVERIFY(leaveAsEarlierPrograms(fx.file(), true, 0, usuarios));
    Connection cn;
    cn.Open(odbc ? m_driver.connectionString(fx.file()) : AdodbFixture::connectionString());
    const auto lista = [&](const QString& sql) {
      QStringList filas;
      for (Recordset rs = cn.Execute(sql); !rs.Eof(); rs.MoveNext()) filas << rs(0).Value().toString();
      return filas.join(QLatin1Char(','));
    };
    // The new order keeps alvarez before Álvarez, and Nuñez, Núñez and Ñandú in that sequence.
    QCOMPARE(lista(QStringLiteral("SELECT nombre FROM ta_usuarios ORDER BY nombre")),
             QStringLiteral("alvarez,Álvarez,ana,Ávila,Bruno,carla,Nuñez,Núñez,Ñandú,Oso,Zapata"));
    // The range is read through IX_Nota; the trailing blank of 'ÑANDÚ ' is ignored.
    QCOMPARE(lista(QStringLiteral("SELECT Nota FROM ta_usuarios WHERE Nota > 'nuñez' AND Nota <= 'ÑANDÚ ' ORDER BY Nota")),
             QStringLiteral("Núñez,Ñandú"));
    QCOMPARE(lista(QStringLiteral("SELECT nombre FROM ta_usuarios WHERE nombre IN ('ÁLVAREZ', 'ávila  ', 'ZAPATA') ORDER BY nombre")),
             QStringLiteral("Álvarez,Ávila,Zapata"));
    cn.Close();
    // After reindexing the file passes SQLite's integrity check, and the marker table that
    // leaveAsEarlierPrograms dropped is back with Orden 1.
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Orden FROM ") + QLatin1String(text::kOrderTable)), QStringLiteral("1"));
  }

  void twoCopiesShareTheFile() {
    AdodbFixture fx;
    Connection writer, reader;
    writer.Open(AdodbFixture::connectionString());
    reader.Open(AdodbFixture::connectionString());
    // With read uncommitted, the reader still sees only the last committed state while the
    // writer's transaction is open.
    reader.setIsolationLevel(adXactReadUncommitted);
    writer.BeginTrans();
    writer.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'a')"));
    // the reader is not blocked by the open write transaction and sees the last committed state
    QCOMPARE(reader.Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).Fields(0).Value().toInt(), qint64(0));
    writer.CommitTrans();
    QCOMPARE(reader.Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).Fields(0).Value().toInt(), qint64(1));
    // The file runs in write-ahead logging mode, which lets the reader go on while a write
    // transaction is open.
    QCOMPARE(fx.scalar(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
  }

  void secondWriterWaitsThenTimesOut() {
    AdodbFixture fx;
    Connection first, second;
    first.Open(AdodbFixture::connectionString());
    second.Open(AdodbFixture::connectionString());
    // The second writer waits up to 1 second for the lock; the check allows 900 ms for timer
    // slack.
    second.setCommandTimeout(1);
    first.BeginTrans();
    first.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('1', 'a')"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_VB_ERROR(second.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('2', 'b')")), DB_E_ABORTLIMITREACHED);
    QVERIFY(waited.elapsed() >= 900);  // it waited for the lock before giving up
    QCOMPARE(second.errors()[0].NativeError, qint32(nativeLockTimeout));
    first.CommitTrans();
    // Once the first transaction commits, the same insert goes through.
    second.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES ('2', 'b')"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")), QStringLiteral("2"));
  }

  void injectedLostLinkLastsUntilReopened() {
    AdodbFixture fx;
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // Only statements naming ta_usuarios count toward the single failure.
    FaultInjection::failStatements(1, Fault{Fault::LostLink, {}}, QStringLiteral("ta_usuarios"));
    cn.Execute(QStringLiteral("SELECT 1"));  // not matched: runs
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT * FROM ta_usuarios")), E_FAIL_);
    QCOMPARE(cn.errors().Count(), 1);
    QCOMPARE(cn.errors()[0].SQLState, QStringLiteral("08S01"));
    Recordset rs;
    // Recordset::Open on the same connection still fails, and the connection stays open.
    EXPECT_VB_ERROR(rs.Open(QStringLiteral("SELECT 1"), cn), E_FAIL_);  // still lost
    QCOMPARE(cn.State(), int(adStateOpen));
    // The next Open fails as unreachable; the one after it succeeds with a working link.
    FaultInjection::failOpens(1);
    const QString again = cn.ConnectionString();
    cn.Close();
    EXPECT_VB_ERROR(cn.Open(again, QStringLiteral("sa"), QStringLiteral("secreto")), E_FAIL_);
    QCOMPARE(cn.State(), int(adStateClosed));
    cn.Open(again, QStringLiteral("sa"), QStringLiteral("secreto"));
    rs.Open(QStringLiteral("SELECT * FROM ta_usuarios"), cn);
    QCOMPARE(rs.RecordCount(), qint64(3));
    // A server error with the number, description, source, SQLState and native code that the
    // checks below read back.
    FaultInjection::failStatements(1, Fault{Fault::ServerError,
                                            {DB_E_DATAOVERFLOW, QStringLiteral("String or binary data would be truncated."),
                                             QStringLiteral("ODBC"), QStringLiteral("22001"), 8152}});
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("UPDATE ta_usuarios SET Nota = 'x'")), DB_E_DATAOVERFLOW);
    QCOMPARE(cn.errors()[0].NativeError, qint32(8152));
    cn.Execute(QStringLiteral("SELECT 1"));  // a server error does not break the link
  }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "test_Connection.moc"
