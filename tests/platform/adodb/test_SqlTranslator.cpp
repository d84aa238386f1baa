/*
 * Feeds batches written in the server's dialect to translateToSqlite and checks the
 * TranslatedBatch it returns. The data-driven test renders each batch on one line with describe,
 * so each expected string shows the translated statements, their condition guards and the
 * condition queries together. The remaining slots check the nesting limit: a batch nested too
 * deeply yields an error with no statements or conditions, while nesting of depth 30 translates
 * normally.
 */
#include <QRegularExpression>
#include <QtTest>

#include "platform/adodb/SqlTranslator.h"

using namespace adodb;

namespace {

// Collapses every run of whitespace to one blank and trims the ends, so expectations ignore layout
// such as doubled blanks or carriage returns.
QString squeeze(QString s) { return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed(); }

// One line per statement: "[c<n>+]" / "[c<n>-]" guards, BEGIN / COMMIT / ROLLBACK, conditions last.
QString describe(const TranslatedBatch& b) {
  QStringList lines;
  for (const TranslatedStatement& s : b.statements) {
    // A negative condition marks an unguarded statement. Otherwise whenTrue picks '+' (run when
    // the condition holds) or '-' (run when it fails).
    QString guard = s.condition >= 0 ? QStringLiteral("[c%1%2] ").arg(s.condition).arg(s.whenTrue ? '+' : '-') : QString();
    switch (s.kind) {
      case TranslatedStatement::Kind::Begin: lines << guard + QStringLiteral("BEGIN"); break;
      case TranslatedStatement::Kind::Commit: lines << guard + QStringLiteral("COMMIT"); break;
      case TranslatedStatement::Kind::Rollback: lines << guard + QStringLiteral("ROLLBACK"); break;
      case TranslatedStatement::Kind::Sql: lines << guard + squeeze(s.sql); break;
    }
  }
  for (int i = 0; i < b.conditions.size(); ++i) {
    // A condition with no entry in parents is shown as top-level, because the default pair has
    // index -1.
    const auto parent = b.parents.value(i, {-1, true});
    const QString under = parent.first >= 0 ? QStringLiteral(" (in c%1%2)").arg(parent.first).arg(parent.second ? '+' : '-') : QString();
    lines << QStringLiteral("c%1: ").arg(i) + squeeze(b.conditions[i]) + under;
  }
  // Statements come first and condition queries after, joined by " | ".
  return lines.join(QStringLiteral(" | "));
}

}  // namespace

class TestSqlTranslator : public QObject {
  Q_OBJECT
 private slots:
  void translates_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // TOP n moves to a trailing LIMIT n and the lock hint is dropped. The text literal in the
    // comparison gains COLLATE ZEN_CI.
    QTest::newRow("top and nolock") << "SELECT TOP 1  * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ana'"
                                    << "SELECT * FROM TA_USUARIOS WHERE LTRIM(RTRIM(nombre)) ='ana' COLLATE ZEN_CI LIMIT 1";
    QTest::newRow("hint with blank") << "select * from T WITH (NOLOCK) where a=1"
                                     << "select * from T where a=1";
    QTest::newRow("brackets and owner") << "select [Codigo], [Nombre Largo] from dbo.[MA_CUENTAS] join [dbo].X on 1=1"
                                        << "select \"Codigo\", \"Nombre Largo\" from \"MA_CUENTAS\" join X on 1=1";
    // Nothing inside the quotes is rewritten, but the literal is still compared, so it gains the
    // collation.
    QTest::newRow("literal untouched")
        << "SELECT * FROM T WHERE a = 'with(nolock) TOP 5 [x] dbo.y ISNULL( DELETE T ; @@IDENTITY'"
        << "SELECT * FROM T WHERE a = 'with(nolock) TOP 5 [x] dbo.y ISNULL( DELETE T ; @@IDENTITY' COLLATE ZEN_CI";
    // The doubled quote stays inside the literal. The '+' after a text literal becomes ||.
    QTest::newRow("doubled quote") << "SELECT * FROM T WHERE n = 'O''Brien + x' + ''"
                                   << "SELECT * FROM T WHERE n = 'O''Brien + x' COLLATE ZEN_CI || ''";
    QTest::newRow("isnull") << "SELECT ISNULL(a,0), IsNull(b, '') FROM T"
                            << "SELECT IFNULL(a,0), IFNULL(b, '') FROM T";
    QTest::newRow("functions kept") << "SELECT LEN(x), CHARINDEX('a', x), getDate() FROM T"
                                    << "SELECT LEN(x), CHARINDEX('a', x), getDate() FROM T";
    // The type argument of CONVERT becomes a quoted string passed to ZEN_CONVERT.
    QTest::newRow("convert") << "SELECT CONVERT(varchar(10), F, 103), CONVERT(NVARCHAR,F,103) FROM T"
                             << "SELECT ZEN_CONVERT('varchar(10)', F, 103), ZEN_CONVERT('NVARCHAR',F,103) FROM T";
    // Only the LEFT and RIGHT function calls are renamed, and LEFT JOIN stays as written.
    QTest::newRow("left right") << "SELECT LEFT(a, 2), RIGHT(a,3) FROM T LEFT JOIN U ON 1=1"
                                << "SELECT ZEN_LEFT(a, 2), ZEN_RIGHT(a,3) FROM T LEFT JOIN U ON 1=1";
    QTest::newRow("delete without from") << "DELETE AUX_MV_CPTE WHERE x = 1"
                                         << "DELETE FROM AUX_MV_CPTE WHERE x = 1";
    // A carriage return separates statements, and @@IDENTITY becomes last_insert_rowid().
    QTest::newRow("insert without into, identity") << "INSERT T (a) VALUES (1)\rSELECT @@IDENTITY"
                                                   << "INSERT INTO T (a) VALUES (1) | SELECT last_insert_rowid()";
    // A SELECT feeding an INSERT is not split into its own statement.
    QTest::newRow("insert select stays one") << "INSERT INTO T (a) SELECT b FROM U"
                                             << "INSERT INTO T (a) SELECT b FROM U";
    QTest::newRow("set nocount dropped") << "SET NOCOUNT ON\rUPDATE T SET a = 1 WHERE b IN (SELECT c FROM U)"
                                         << "UPDATE T SET a = 1 WHERE b IN (SELECT c FROM U)";
    // Empty lines yield no statements, and BEGIN TRANSACTION becomes a Begin entry.
    QTest::newRow("transaction batch") << "BEGIN TRANSACTION \r\r\rINSERT INTO A VALUES (1)\rINSERT INTO A VALUES (2)\r"
                                       << "BEGIN | INSERT INTO A VALUES (1) | INSERT INTO A VALUES (2)";
    QTest::newRow("commit rollback") << "COMMIT TRANSACTION\rROLLBACK TRAN"
                                     << "COMMIT | ROLLBACK";
    // Without BEGIN, IF guards only the next statement, so the UPDATE after the carriage return
    // runs unguarded. The test becomes a separate CASE query returning 1 or 0.
    QTest::newRow("if not exists")
        << "IF NOT EXISTS (SELECT * FROM T with(nolock) WHERE a = 1) INSERT INTO T (a) VALUES (1)\rUPDATE T SET b = 2"
        << "[c0+] INSERT INTO T (a) VALUES (1) | UPDATE T SET b = 2 | c0: SELECT CASE WHEN NOT EXISTS (SELECT * FROM T WHERE a = 1) THEN 1 "
           "ELSE 0 END";
    // Every statement of the BEGIN...END block is guarded by c0+, and the ELSE branch by c0-.
    QTest::newRow("if block else")
        << "IF EXISTS(SELECT 1 FROM T) BEGIN UPDATE T SET a=1 UPDATE T SET b=2 END ELSE INSERT INTO T (a) VALUES (1)"
        << "[c0+] UPDATE T SET a=1 | [c0+] UPDATE T SET b=2 | [c0-] INSERT INTO T (a) VALUES (1) | c0: SELECT CASE WHEN EXISTS(SELECT 1 "
           "FROM T) THEN 1 ELSE 0 END";
    // The inner statement carries only its own guard c1, and c1 records that it lies inside c0's
    // true branch.
    QTest::newRow("nested if") << "IF EXISTS(SELECT 1 FROM T) BEGIN IF NOT EXISTS(SELECT 1 FROM U) INSERT INTO U VALUES (1) END"
                               << "[c1+] INSERT INTO U VALUES (1) | c0: SELECT CASE WHEN EXISTS(SELECT 1 FROM T) THEN 1 ELSE 0 END"
                                  " | c1: SELECT CASE WHEN NOT EXISTS(SELECT 1 FROM U) THEN 1 ELSE 0 END (in c0+)";
    // '+' becomes || only where an operand is a text literal or a text function such as LTRIM. a +
    // b stays numeric.
    QTest::newRow("text joins") << "SELECT 'A' + Nombre + ' ' + Apellido, a + b, LTRIM(c) + d FROM T"
                                << "SELECT 'A' || Nombre || ' ' || Apellido, a + b, LTRIM(c) || d FROM T";
    QTest::newRow("numeric plus kept") << "UPDATE T SET n = n + 1 WHERE c = 'x'"
                                       << "UPDATE T SET n = n + 1 WHERE c = 'x' COLLATE ZEN_CI";
    // The LIMIT stays inside the subquery's parentheses, ahead of the outer ORDER BY.
    QTest::newRow("top in subquery") << "SELECT * FROM T WHERE x IN (SELECT TOP 3 id FROM U ORDER BY id) ORDER BY x"
                                     << "SELECT * FROM T WHERE x IN (SELECT id FROM U ORDER BY id LIMIT 3) ORDER BY x";
    QTest::newRow("distinct top") << "SELECT DISTINCT TOP (10) a FROM T"
                                  << "SELECT DISTINCT a FROM T LIMIT 10";
    // The N prefix of a literal is dropped.
    QTest::newRow("unicode literal") << "UPDATE T SET a = N'año'"
                                     << "UPDATE T SET a = 'año'";
    // A -- comment runs up to the carriage return.
    QTest::newRow("comment to CR") << "-- note\rSELECT 1"
                                   << "SELECT 1";
    // A semicolon inside a literal does not split the statement.
    QTest::newRow("semicolons") << "UPDATE T SET a = 'x;y' WHERE b = 1; DELETE FROM T WHERE c = 2"
                                << "UPDATE T SET a = 'x;y' WHERE b = 1 | DELETE FROM T WHERE c = 2";
    // The END of a CASE is not taken for the end of a block.
    QTest::newRow("case stays one") << "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END AS c FROM T\rSELECT 2"
                                    << "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END AS c FROM T | SELECT 2";
    QTest::newRow("alter add") << "ALTER TABLE dbo.T ADD C varchar(10) Null  CONSTRAINT DF_T_C DEFAULT (0)"
                               << "ALTER TABLE T ADD C varchar(10) Null CONSTRAINT DF_T_C DEFAULT (0)";
    QTest::newRow("common table expression") << "WITH c(x) AS (SELECT 1) SELECT TOP 1 x FROM c\rSELECT 2"
                                             << "WITH c(x) AS (SELECT 1) SELECT x FROM c LIMIT 1 | SELECT 2";
    // Text comparisons ignore case on the server; the literal brings the collation a function result lacks.
    QTest::newRow("collate each comparison")
        << "SELECT * FROM T WHERE 'A' <> RTRIM(a) AND b >= 'm' AND c != '' AND d<'z' AND e !< N'ñ' AND f LIKE 'a%'"
        << "SELECT * FROM T WHERE 'A' COLLATE ZEN_CI <> RTRIM(a) AND b >= 'm' COLLATE ZEN_CI AND c != '' COLLATE ZEN_CI"
           " AND d<'z' COLLATE ZEN_CI AND e !< 'ñ' COLLATE ZEN_CI AND f LIKE 'a%'";
    // For IN or NOT IN with text literals the collation goes on the left operand. A numeric list
    // stays bare, and comparisons inside the subquery are collated as usual.
    QTest::newRow("collate in list")
        << "SELECT * FROM T WHERE LTRIM(a) IN ('x', 'y') AND b NOT IN ('z') AND c IN (1, 2) AND d IN (SELECT e FROM U WHERE f = 'q')"
        << "SELECT * FROM T WHERE LTRIM(a) COLLATE ZEN_CI IN ('x', 'y') AND b COLLATE ZEN_CI NOT IN ('z') AND c IN (1, 2)"
           " AND d IN (SELECT e FROM U WHERE f = 'q' COLLATE ZEN_CI)";
    // A blank is inserted where the collated literal ran straight into the next word.
    QTest::newRow("collated literal written against a word")
        << "SELECT Codigo FROM MA_CUENTAS WHERE Codigo <> 'x'order by Codigo"
        << "SELECT Codigo FROM MA_CUENTAS WHERE Codigo <> 'x' COLLATE ZEN_CI order by Codigo";
    // Literals that read as numbers or date-times are not collated.
    QTest::newRow("numbers and dates stay bare") << "SELECT * FROM T WHERE a = '12' AND b > '2024-01-31 10:00:00' AND c = '-1.5'"
                                                 << "SELECT * FROM T WHERE a = '12' AND b > '2024-01-31 10:00:00' AND c = '-1.5'";
    // SET assignments are left bare, while comparisons inside CASE and WHERE still gain the
    // collation.
    QTest::newRow("assignments are not comparisons")
        << "UPDATE T SET a = 'x', T.b = CASE WHEN c = 'y' THEN 'z' END WHERE d = 'w'"
        << "UPDATE T SET a = 'x', T.b = CASE WHEN c = 'y' COLLATE ZEN_CI THEN 'z' END WHERE d = 'w' COLLATE ZEN_CI";
    QTest::newRow("condition of IF")
        << "IF EXISTS (SELECT 1 FROM T WHERE a = 'x') DELETE T"
        << "[c0+] DELETE FROM T | c0: SELECT CASE WHEN EXISTS (SELECT 1 FROM T WHERE a = 'x' COLLATE ZEN_CI) THEN 1 ELSE 0 END";
    // DDL passes through unchanged, including the comparisons in its CHECK clauses.
    QTest::newRow("DDL as written") << "CREATE TABLE T (a varchar(2) DEFAULT 'x' CHECK (a IN ('x', 'y')), b int CHECK (b <> 'n'))\rALTER "
                                       "TABLE T ADD c varchar(1) DEFAULT ('s')"
                                    << "CREATE TABLE T (a varchar(2) DEFAULT 'x' CHECK (a IN ('x', 'y')), b int CHECK (b <> 'n')) | ALTER "
                                       "TABLE T ADD c varchar(1) DEFAULT ('s')";
    // Dates written for the server in ISO 8601 are stored with a blank between date and time.
    QTest::newRow("ISO date literal") << "INSERT INTO T (f) VALUES ('2024-02-29T23:59:07')\rSELECT * FROM T WHERE f BETWEEN "
                                         "'2024-01-01T00:00:00' AND '2024-12-31T23:59:59'"
                                      << "INSERT INTO T (f) VALUES ('2024-02-29 23:59:07') | SELECT * FROM T WHERE f BETWEEN '2024-01-01 "
                                         "00:00:00' AND '2024-12-31 23:59:59'";
    // Only the exact date-T-hh:mm:ss form is rewritten. Fractional seconds, a leading character or
    // missing seconds keep the literal as is.
    QTest::newRow("other literals with a T kept")
        << "UPDATE T SET a = '2024-02-29T23:59:07.5', b = 'x2024-02-29T23:59:07', c = '2024-02-29T23:59'"
        << "UPDATE T SET a = '2024-02-29T23:59:07.5', b = 'x2024-02-29T23:59:07', c = '2024-02-29T23:59'";
    // After an opening quote with no close, the rest of the text is literal, so the hint is kept
    // and no error is raised.
    QTest::newRow("unterminated literal") << "SELECT 'abc FROM T with(nolock)"
                                          << "SELECT 'abc FROM T with(nolock)";
  }
  void translates() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const TranslatedBatch batch = translateToSqlite(input);
    // Every row of the table must translate without an error before its rendering is compared.
    QCOMPARE(batch.error, QString());
    QCOMPARE(describe(batch), expected);
  }

  // Nesting that would exhaust the stack is refused as a whole: an error and no statement to run.
  void refusesHostileNesting_data() {
    QTest::addColumn<QString>("input");
    // 50000 chained IFs, each guarding the next.
    QTest::newRow("IF chain") << QString("IF EXISTS (SELECT 1) ").repeated(50000) + "SELECT 1";
    QTest::newRow("IF BEGIN blocks") << QString("IF 1=1 BEGIN ").repeated(5000) + "DELETE T" + QString(" END").repeated(5000);
    // The depth limit also covers parentheses nested inside TOP, not only IF and BEGIN.
    QTest::newRow("TOP of TOP") << QString("SELECT TOP (").repeated(5000) + "1" + QString(")").repeated(5000) + " a";
    // A valid first statement is discarded too: the refusal leaves no partial output.
    QTest::newRow("after a good statement") << "DELETE T; " + QString("BEGIN ").repeated(5000) + "DELETE U" +
                                                   QString(" END").repeated(5000);
  }
  void refusesHostileNesting() {
    QFETCH(QString, input);
    const TranslatedBatch batch = translateToSqlite(input);
    QVERIFY(batch.error.contains(QStringLiteral("nested too deeply")));
    QVERIFY(batch.statements.isEmpty());
    QVERIFY(batch.conditions.isEmpty());
  }
  void keepsNestingAProgramWrites() {
    // Thirty nested IF blocks are accepted and yield one condition per IF, with the single DELETE
    // as the only statement.
    const TranslatedBatch batch = translateToSqlite(QString("IF 1=1 BEGIN ").repeated(30) + "DELETE T" + QString(" END").repeated(30));
    QCOMPARE(batch.error, QString());
    QCOMPARE(batch.statements.size(), 1);
    QCOMPARE(batch.statements.first().sql, QStringLiteral("DELETE FROM T"));
    QCOMPARE(batch.conditions.size(), 30);
  }
};

QTEST_GUILESS_MAIN(TestSqlTranslator)
#include "test_SqlTranslator.moc"
