// A statement batch on a connection that speaks Oracle: split into single statements, the transaction
// words mapped onto the connection's own calls, the counts added up, and a failure's leftover text kept in
// the error table. No Oracle server runs here: a real SQLite engine stands behind a backend that reports
// the Oracle dialect.
#include <QRegularExpression>
#include <QtTest>

#include "data/AdaptaSQLMotor.h"
#include "data/DB_Dll.h"
#include "data/LotesSQL.h"
#include "data/NombrePrograma.h"
#include "db/Database.h"
#include "platform/adodb/BackendHooks.h"
#include "platform/adodb/WrappedBackend.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"

namespace {

class OracleSpeaking : public adodb::WrappedBackend {
 public:
  using WrappedBackend::WrappedBackend;
  adodb::Dialect dialect() const override { return adodb::Dialect::Oracle; }
  // Oracle's row limit, which SQLite lacks, read as SQLite's.
  adodb::BatchResult execute(const QString& sql, const QVector<rt::Value>& params, int timeout) override {
    QString s = sql;
    static const QRegularExpression rownum(QStringLiteral("(?:WHERE|AND)\\s+ROWNUM\\s*<=\\s*(\\d+)(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    s.replace(rownum, QStringLiteral("\\2 LIMIT \\1"));
    return WrappedBackend::execute(s, params, timeout);
  }
};

}  // namespace

class TestLoteOracle : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  static qint64 cuenta(const QString& sql) {
    adodb::Recordset rs;
    rs.Open(sql, gDB().gCnn);
    return rs.Fields(0).Value().toInt();
  }

 private slots:
  void initTestCase() {
    qputenv("ZEN_APP_DIR", m_dir.path().toUtf8());
    setNombrePrograma(QStringLiteral("Zentora"));
    QString error;
    QVERIFY2(db::createDatabase(m_dir.filePath("empresa.db"), db::Kind::Company, &error), qPrintable(error));
    gDB().gCnn.Open(QStringLiteral("Provider=SQLITE;Server=SQLITE;Database=%1;").arg(m_dir.filePath("empresa.db")));
    adodb::wrapBackend(gDB().gCnn,
                       [](std::unique_ptr<adodb::Backend> inner) { return std::make_unique<OracleSpeaking>(std::move(inner)); });
    QVERIFY(gDB().EsOracle());
  }

  // Two INSERTs between the transaction words: begin, both run, commit; the count is their sum.
  void batchBetweenTransactionWords() {
    QString lote = QStringLiteral(
        "BEGIN TRANSACTION \r\r\rINSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'X', 'update me')\r"
        "INSERT INTO TA_MENU (Clave, Proceso, Nombre) SELECT 'M2', 'X', 'b' UNION ALL SELECT 'M3', 'X', 'c'\r"
        "COMMIT TRANSACTION\r");
    qint32 registros = 0;
    gDB().EjecutaConsultaSQL(lote, &registros);
    QCOMPARE(registros, 3);
    QVERIFY(lote.isEmpty());
    QCOMPARE(gDB().gCnn.errors().Count(), 0);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_MENU")), 3);
    QCOMPARE(adodb::backendTransactionLevel(gDB().gCnn), 0);
    gDB().gCnn.Execute(QStringLiteral("DELETE FROM TA_MENU"));
  }

  // A failing statement stops the batch: it is rolled back and the error table keeps the failing
  // statement and what was left of the batch.
  void failureLeavesItsRestInTheErrorTable() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    bool hayError = false;
    qint32 nativo = 0;
    QString ejecutada, texto;
    GActualizarDatoScript({"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'X', 'a')",
                           "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'X', 'doble')",
                           "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M9', 'X', 'nunca')"},
                          hayError, nativo, false, false, ejecutada, texto, false);
    QVERIFY(hayError);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_MENU")), 0);
    adodb::Recordset rs;
    rs.Open(QStringLiteral("SELECT sql FROM AUX_ERR ORDER BY IdError DESC"), gDB().gCnn);
    QVERIFY(!rs.Eof());
    const QString resto = rs.Fields(0).Value().toString();
    QVERIFY2(resto.startsWith(QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('M1', 'X', 'doble')")),
             qPrintable(resto));
    QVERIFY(resto.contains(QStringLiteral("'nunca'")));
    QVERIFY(!resto.contains(QStringLiteral("'a')")));
  }

  void adaptaSqlMotor_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("the access register's query") << "Select TOP 1 * from Control_Acceso  with(nolock) "
                                                 << "Select  * from Control_Acceso  with(nolock)  WHERE ROWNUM <= 1  ";
    QTest::newRow("a condition keeps its WHERE") << "SELECT TOP 1 * FROM T WHERE A = 1"
                                                 << "SELECT  * FROM T WHERE A = 1  AND ROWNUM <= 1  ";
    QTest::newRow("one word") << "len"
                              << "LENGTH";
    QTest::newRow("no TOP: unchanged, LEN too") << "SELECT LEN(A) FROM T"
                                                << "SELECT LEN(A) FROM T";
  }
  void adaptaSqlMotor() {
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    QCOMPARE(AdaptaSQLMotor(entrada), esperado);
  }
};

QTEST_GUILESS_MAIN(TestLoteOracle)
#include "test_lote_oracle.moc"
