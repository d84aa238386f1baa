/*
 * Checks that oracle::Dicc rewrites SQL Server style queries into Oracle forms, that
 * DB_Dll::ORACLE_Dicc applies that rewrite only when the connection's provider is Oracle, and that
 * a batch is split into Oracle statements. The split runs through the local divide helper, which
 * calls NormalizaScript once and then PrimeraSentencia repeatedly. The query rows run under
 * Argentine regional settings, because the expected dates depend on them.
 */
#include <QtTest>

#include "data/DB_Dll.h"
#include "data/DialectoOracle.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"

// The Oracle rewrite of queries and the statement split of batches.
class TestDialectoOracle : public QObject {
  Q_OBJECT

  static QStringList divide(const QString& lote) {
    QStringList out;
    // The whole batch is normalized once. Each PrimeraSentencia call then takes one statement off
    // the front and hands back the text after it, so the loop peels statements until none is
    // found.
    QString resto = oracle::NormalizaScript(lote);
    // The loop stops on an empty result. The "no keyword" row shows that text with no recognised
    // statement word yields no statements at all.
    while (const auto t = oracle::PrimeraSentencia(resto)) {
      out << t->sentencia;
      resto = t->resto;
    }
    return out;
  }

 private slots:
  void dicc_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    // With ORDER BY or GROUP BY, the query is wrapped in a subselect so that the ROWNUM limit
    // counts rows after sorting or grouping, not before.
    QTest::newRow("top with order: first n of the order")
        << "SELECT TOP 10 Codigo FROM T WHERE A = 1 ORDER BY Codigo"
        << "SELECT * FROM (SELECT Codigo FROM T WHERE A = 1 ORDER BY Codigo) WHERE ROWNUM <= 10";
    QTest::newRow("top with group") << "SELECT TOP 3 Rubro, COUNT(*) FROM T GROUP BY Rubro"
                                    << "SELECT * FROM (SELECT Rubro, COUNT(*) FROM T GROUP BY Rubro) WHERE ROWNUM <= 3";
    // Without ORDER BY or GROUP BY, the limit is joined to an existing WHERE with AND, or a WHERE
    // is added. The extra spaces left where TOP was removed are part of the exact expected text.
    QTest::newRow("top with where") << "SELECT TOP 5 * FROM T WHERE A = 1"
                                    << "SELECT  * FROM T WHERE A = 1  AND ROWNUM <= 5  ";
    QTest::newRow("top alone") << "Select TOP 1 * from Control_Acceso"
                               << "Select  * from Control_Acceso  WHERE ROWNUM <= 1  ";
    QTest::newRow("nvl substr") << "SELECT ISNULL(x,0), SUBSTRING(y,1,2) FROM T"
                                << "SELECT NVL(x,0), SUBSTR(y,1,2) FROM T";
    // Style 103 becomes a DD/MM/YYYY format mask.
    QTest::newRow("style 103") << "SELECT CONVERT(NVARCHAR,F,103) FROM T"
                               << "SELECT TO_CHAR(F,'DD/MM/YYYY') FROM T";
    QTest::newRow("convert int") << "SELECT CONVERT(INT,C) FROM T"
                                 << "SELECT TO_NUMBER(C) FROM T";
    // Both spellings, with and without spaces around '=', turn into IS NULL.
    QTest::newRow("empty text test") << "SELECT * FROM T WHERE A = '' AND B=''"
                                     << "SELECT * FROM T WHERE A  IS NULL  AND B IS NULL ";
    // Brackets become double quotes, but nothing inside a quoted literal is rewritten, not even
    // ISNULL.
    QTest::newRow("brackets, literal kept") << "SELECT [Mi Campo] FROM T WHERE N = '[x] ISNULL(y)'"
                                            << "SELECT \"Mi Campo\" FROM T WHERE N = '[x] ISNULL(y)'";
    // Spaces between LEN and its parenthesis are also matched, and they are dropped.
    QTest::newRow("len variants") << "SELECT LEN(a), LEN  (b) FROM T"
                                  << "SELECT LENGTH(a), LENGTH(b) FROM T";
    QTest::newRow("charindex") << "SELECT CHARINDEX('a', N) FROM T"
                               << "SELECT InStr('a', N) FROM T";
    // Both the regional form and the ISO forms (with a space or a T) become TO_DATE with the date
    // only; any time part is dropped.
    QTest::newRow("regional date") << "SELECT * FROM T WHERE F >= '25/12/2024'"
                                   << "SELECT * FROM T WHERE F >= TO_DATE('25/12/2024','DD/MM/YYYY')";
    QTest::newRow("iso date, repeated") << "SELECT * FROM T WHERE F BETWEEN '2024-12-25 00:00:00' AND '2024-12-25 00:00:00'"
                                        << "SELECT * FROM T WHERE F BETWEEN TO_DATE('25/12/2024','DD/MM/YYYY') AND "
                                           "TO_DATE('25/12/2024','DD/MM/YYYY')";
    QTest::newRow("iso 8601 date") << "SELECT * FROM T WHERE F < '2024-12-25T13:00:00'"
                                   << "SELECT * FROM T WHERE F < TO_DATE('25/12/2024','DD/MM/YYYY')";
    // A literal already inside TO_DATE is left alone, not wrapped twice.
    QTest::newRow("already wrapped") << "SELECT * FROM T WHERE F = TO_DATE('25/12/2024','DD/MM/YYYY')"
                                     << "SELECT * FROM T WHERE F = TO_DATE('25/12/2024','DD/MM/YYYY')";
    // A lone lowercase LEN is mapped even without a parenthesis; any other lone word passes
    // through.
    QTest::newRow("one word LEN") << "len"
                                  << "LENGTH";
    QTest::newRow("one word") << "Codigo"
                              << "Codigo";
  }
  void dicc() {
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    // Setting Argentina for this scope makes '25/12/2024' read as day/month/year.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(oracle::Dicc(entrada), esperado);
  }

  void diccUnclosedQuoteRaises() {
    try {
      // An unclosed quote must throw rt::VbError with number 5; QFAIL is reached only if nothing
      // is thrown.
      oracle::Dicc(QStringLiteral("SELECT * FROM T WHERE A = 'abc"));
      QFAIL("no error raised");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, 5);
    }
  }

  void memberAppliesOnlyOnOracle() {
    DB_Dll db;
    const QString q = QStringLiteral("SELECT ISNULL(x,0) FROM T");
    db.gCnn.setConnectionString(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =ORACLE_COPIA;"));
    QCOMPARE(db.ORACLE_Dicc(q), q);  // a name that merely holds the word is no Oracle connection
    db.gCnn.setConnectionString(QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=D;User Id=u;"));
    QCOMPARE(db.ORACLE_Dicc(q), QStringLiteral("SELECT NVL(x,0) FROM T"));
  }

  void split_data() {
    QTest::addColumn<QString>("lote");
    QTest::addColumn<QStringList>("sentencias");
    // Runs of \r make no empty statements. BEGIN TRANSACTION becomes SET TRANSACTION and COMMIT
    // TRANSACTION becomes COMMIT.
    QTest::newRow("transaction batch")
        << "BEGIN TRANSACTION \r\r\rINSERT INTO T VALUES ('update me')\rINSERT INTO T VALUES (2)\rCOMMIT TRANSACTION"
        << QStringList{"SET TRANSACTION", "INSERT INTO T VALUES ('update me')", "INSERT INTO T VALUES (2)", "COMMIT"};
    // UPDATE inside LAST_UPDATE and DROP inside DROPS must not start new statements.
    QTest::newRow("keyword inside a name") << "UPDATE T SET LAST_UPDATE = 1, DROPS = 2"
                                           << QStringList{"UPDATE T SET LAST_UPDATE = 1, DROPS = 2"};
    // SET NOCOUNT ON and GO produce nothing; ROLLBACK TRANS becomes ROLLBACK.
    QTest::newRow("nocount and go") << "SET NOCOUNT ON\r\nDELETE FROM T\r\nGO\r\nROLLBACK TRANS"
                                    << QStringList{"DELETE FROM T", "ROLLBACK"};
    QTest::newRow("if not exists") << "IF NOT EXISTS (SELECT 1 FROM T) INSERT INTO T VALUES (1)"
                                   << QStringList{"IF NOT EXISTS (SELECT 1 FROM T)", "INSERT INTO T VALUES (1)"};
    // A line break inside a quoted value does not split the statement.
    QTest::newRow("line break inside a value") << "INSERT INTO T VALUES ('a\r\nb')" << QStringList{"INSERT INTO T VALUES ('a\r\nb')"};
    QTest::newRow("no keyword") << "SELECT 1" << QStringList{};
  }
  void split() {
    QFETCH(QString, lote);
    QFETCH(QStringList, sentencias);
    QCOMPARE(divide(lote), sentencias);
  }

  void limpiaSentencia() {
    QString a = QStringLiteral("if not exists (select 1 from T)");
    // A lowercase IF NOT EXISTS guard is still recognised. It is cleared both in the return value
    // and in the argument, which is taken by reference.
    QCOMPARE(oracle::LimpiaSentencia(a), QString());
    QVERIFY(a.isEmpty());
    QString b = QStringLiteral("INSERT INTO T VALUES (1)");
    QCOMPARE(oracle::LimpiaSentencia(b), QStringLiteral("INSERT INTO T VALUES (1)"));
  }
};

QTEST_GUILESS_MAIN(TestDialectoOracle)
#include "test_dialecto_oracle.moc"
