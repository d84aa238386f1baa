/*
 * Checks the embedded database's T-SQL style functions, its LIKE and its ZEN_CI collation by
 * running SELECT statements through a Connection and comparing the single value read back.
 * initTestCase sets up one fixture and one shared connection, and cleanupTestCase tears them down.
 * The data-driven evaluates test pairs each expression with its expected rt::Value. Tests that
 * change the command time-out or create a temporary table open their own Connection instead.
 * Timing checks bound how long the LIKE matcher may take and show that the time-out reaches into a
 * single long function call.
 */
#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

#include "platform/adodb/Connection.h"
#include "platform/adodb/support/AdodbFixture.h"

using namespace adodb;

// Lets rt::Value be a column of the data table and be read back with QFETCH.
Q_DECLARE_METATYPE(rt::Value)

// The T-SQL functions of the embedded database, as the program's SQL Server text uses them.
class TestSqliteFunctions : public QObject {
  Q_OBJECT
  AdodbFixture* m_fx = nullptr;
  // Shared by evaluates, the error test and the ordering tests; opened once before any test runs
  // and closed after all of them.
  Connection m_cn;

 private slots:
  void initTestCase() {
    // The fixture is created before the connection opens and is deleted only after the connection
    // closes.
    m_fx = new AdodbFixture;
    m_cn.Open(AdodbFixture::connectionString());
  }
  void cleanupTestCase() {
    // Closed before the fixture is deleted, the reverse of the order in initTestCase.
    m_cn.Close();
    delete m_fx;
  }

  void evaluates_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<rt::Value>("expected");
    // LEN counts characters, not bytes, and drops trailing blanks: 'año  ' has five characters,
    // two of them trailing blanks, which gives 3.
    QTest::newRow("len ignores trailing blanks") << "LEN('año  ')" << rt::Value(qint64(3));
    QTest::newRow("len null") << "LEN(NULL)" << rt::Value::null();
    // Matching ignores case for Ñ/ñ too: 'ñA' is found at position 2 of 'xÑaÑa', with positions
    // counted from 1.
    QTest::newRow("charindex ignores case") << "CHARINDEX('ñA', 'xÑaÑa')" << rt::Value(qint64(2));
    // A start of 2 skips the 'a' at position 1, so the next one, at 4, is returned.
    QTest::newRow("charindex from start") << "CHARINDEX('a', 'abca', 2)" << rt::Value(qint64(4));
    QTest::newRow("charindex missing") << "CHARINDEX('z', 'abc')" << rt::Value(qint64(0));
    QTest::newRow("isnull") << "ISNULL(NULL, 'x')" << rt::Value(QStringLiteral("x"));
    // LEFT and RIGHT count UTF-8 characters, and + joins the texts: 'ña' and 'dú'.
    QTest::newRow("left right utf8") << "LEFT('ñandú', 2) + RIGHT('ñandú', 2)" << rt::Value(QStringLiteral("ñadú"));
    // The expected result from style 103 puts the day first: 2024-03-05 becomes 05/03/2024.
    QTest::newRow("convert 103") << "CONVERT(varchar(10), '2024-03-05 10:20:30', 103)" << rt::Value(QStringLiteral("05/03/2024"));
    QTest::newRow("convert 112") << "CONVERT(char(8), '2024-03-05', 112)" << rt::Value(QStringLiteral("20240305"));
    QTest::newRow("convert 108") << "CONVERT(varchar, '2024-03-05 10:20:30', 108)" << rt::Value(QStringLiteral("10:20:30"));
    // Style 103 also reads text as day/month/year, giving a datetime at midnight.
    QTest::newRow("convert to date from 103") << "CONVERT(datetime, '31/12/2023', 103)"
                                              << rt::Value(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    QTest::newRow("convert int") << "CONVERT(int, '42')" << rt::Value(qint64(42));
    // The length in varchar(3) cuts the text to three characters.
    QTest::newRow("convert truncates text") << "CONVERT(varchar(3), 'abcdef')" << rt::Value(QStringLiteral("abc"));
    QTest::newRow("convert number to text") << "CONVERT(varchar(20), 12.5)" << rt::Value(QStringLiteral("12.5"));
    // decimal(10,2) rounds to two places, so 2.345678 becomes 2.35, which is compared as a double.
    QTest::newRow("convert decimal rounds") << "CONVERT(decimal(10,2), 2.345678)" << rt::Value(2.35);
    // Each part is an integer, so 2024*10000 + 3*100 + 5 gives 20240305.
    QTest::newRow("year month day") << "YEAR('2024-03-05') * 10000 + MONTH('2024-03-05') * 100 + DAY('2024-03-05')"
                                    << rt::Value(qint64(20240305));
    QTest::newRow("space and replicate") << "SPACE(2) + REPLICATE('ab', 2)" << rt::Value(QStringLiteral("  abab"));
    // Under ZEN_CI, case and trailing blanks are ignored, so 'ABC  ' equals 'abc'.
    QTest::newRow("collation equal") << "CASE WHEN 'ABC  ' = 'abc' COLLATE ZEN_CI THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // Accents still count: 'Año' and 'ano' are not equal.
    QTest::newRow("collation accents differ") << "CASE WHEN 'Año' = 'ano' COLLATE ZEN_CI THEN 1 ELSE 0 END" << rt::Value(qint64(0));
    QTest::newRow("like ignores case of accented letters")
        << "CASE WHEN 'ÑANDÚ GRANDE' LIKE 'ñandú%' THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // _ takes any one character, [0-9] takes a digit and [^y] takes anything but y.
    QTest::newRow("like underscore and set") << "CASE WHEN 'A7-x' LIKE '_[0-9]-[^y]' THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // The escape character makes % literal, so '50%' matches and '500' does not.
    QTest::newRow("like escaped wildcard")
        << "CASE WHEN '50%' LIKE '50\\%' ESCAPE '\\' AND NOT '500' LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // A _ inside brackets is literal as well.
    QTest::newRow("like bracketed wildcard") << "CASE WHEN 'a_b' LIKE 'a[_]b' AND NOT 'axb' LIKE 'a[_]b' THEN 1 ELSE 0 END"
                                             << rt::Value(qint64(1));
    QTest::newRow("like trailing blanks of text") << "CASE WHEN 'abc   ' LIKE 'abc' THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // Each case needs the matcher to resume after the last %: in 'abcabd' the first 'ab' fails at
    // 'c' and matching restarts further on. 'aXbXc' fails because no X is followed by one
    // character and a final c. 'abc' fails '%ab' because the text must end in ab.
    QTest::newRow("like goes back to the last percent") << "CASE WHEN 'abcabd' LIKE '%abd' AND 'aXbXdc' LIKE '%X_c' AND NOT 'aXbXc' LIKE "
                                                           "'%X_c' AND 'ab' LIKE 'a%%b%' AND NOT 'abc' LIKE '%ab' THEN 1 ELSE 0 END"
                                                        << rt::Value(qint64(1));
    // A set after % is tried at each position, and 'a[b' shows that an unclosed bracket matches as
    // plain text.
    QTest::newRow("like sets after a percent")
        << "CASE WHEN 'x1y2z' LIKE '%[0-9]z' AND NOT 'x1y2z' LIKE '%[^0-9]2' AND 'a[b' LIKE 'a[b' THEN 1 ELSE 0 END"
        << rt::Value(qint64(1));
    // % matches the empty text, _ needs a character, and an empty pattern does not match 'a'.
    QTest::newRow("like empty text and pattern")
        << "CASE WHEN '' LIKE '%' AND '' LIKE '' AND NOT '' LIKE '_' AND NOT 'a' LIKE '' THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // Ñ and ñ are one letter in two cases, so 'AÑO' equals 'año'.
    QTest::newRow("collation Ñ") << "CASE WHEN 'AÑO' = 'año' COLLATE ZEN_CI THEN 1 ELSE 0 END" << rt::Value(qint64(1));
    // The capital Á equals á but not a bare a, even though case and blanks are ignored.
    QTest::newRow("collation accented capital, case and blanks")
        << "CASE WHEN 'ÁLVAREZ  ' = 'álvarez' COLLATE ZEN_CI AND 'Álvarez' <> 'alvarez' COLLATE ZEN_CI THEN 1 ELSE 0 END"
        << rt::Value(qint64(1));
    // An accented letter sorts just after its bare form and before the next word: alvarez <
    // Álvarez < Alvear. Ñ sorts after N and before O.
    QTest::newRow("collation accented letter among its letter")
        << "CASE WHEN 'Álvarez' < 'Bruno' COLLATE ZEN_CI AND 'alvarez' < 'Álvarez' COLLATE ZEN_CI AND 'Álvarez' < 'Alvear' COLLATE ZEN_CI "
           "AND 'Ñandú' > 'Nuñez' COLLATE ZEN_CI AND 'Ñandú' < 'Oso' COLLATE ZEN_CI THEN 1 ELSE 0 END"
        << rt::Value(qint64(1));
  }
  void evaluates() {
    QFETCH(QString, expression);
    QFETCH(rt::Value, expected);
    // Each expression is wrapped as SELECT ... AS v, so the result is the first field of the first
    // row.
    Recordset rs = m_cn.Execute(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS v"));
    QCOMPARE(rs(0).Value(), expected);
  }

  // Many wildcards against a text that never matches: steps grow with text x pattern, not exponentially.
  void likeWithManyWildcardsEndsQuickly() {
    QElapsedTimer t;
    t.start();
    // The text is 'ab ' repeated 300 times, and the pattern is many %_ pairs ending in a literal
    // '!'. Since the text has no '!', the match must fail, and a matcher that tried every split
    // would take exponential time.
    Recordset rs =
        m_cn.Execute(QStringLiteral("SELECT CASE WHEN REPLICATE('ab ', 300) LIKE '%_%_%_%_%_%_%_%_%_%_%_%_%_%_%!%' "
                                    "THEN 1 ELSE 0 END AS v"));
    QCOMPARE(rs(0).Value(), rt::Value(qint64(0)));
    // The bound is five seconds; on failure the elapsed time is printed.
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
  }

  // The command time-out ends a statement also while one call of a function runs long.
  void commandTimeoutStopsALongLike() {
    // A separate connection, so the one-second time-out never touches m_cn.
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // One second, well under the 4000 ms bound checked below.
    cn.setCommandTimeout(1);
    QElapsedTimer t;
    t.start();
    // Two million a's against 5000 a's followed by b can never match, and the cost grows with text
    // times pattern, far past the time-out.
    EXPECT_VB_ERROR(cn.Execute(QStringLiteral("SELECT CASE WHEN REPLICATE('a', 2000000) LIKE '%' + REPLICATE('a', 5000) + 'b' "
                                              "THEN 1 ELSE 0 END AS v")),
                    DB_E_ABORTLIMITREACHED);
    QVERIFY2(t.elapsed() < 4000, qPrintable(QString::number(t.elapsed())));
    // The first error's description names the timeout.
    QVERIFY(cn.errors()[0].Description.contains(QLatin1String("timeout")));
    // The deadline is the statement's own: the next statement runs.
    QCOMPARE(cn.Execute(QStringLiteral("SELECT CASE WHEN 'abc' LIKE '%c' THEN 1 ELSE 0 END")).Fields(0).Value().toInt(), qint64(1));
  }

  void badConversionIsAStatementError() {
    // Text that is not a number fails the whole statement with DB_E_ERRORSINCOMMAND.
    EXPECT_VB_ERROR(m_cn.Execute(QStringLiteral("SELECT CONVERT(int, 'abc')")), DB_E_ERRORSINCOMMAND);
    QVERIFY(m_cn.errors()[0].Description.contains(QLatin1String("Conversion failed")));
  }

  // The suite's Spanish servers: accents beside their letter and after the bare one, "ñ" after "n", "ch" and
  // "ll" within "c" and "l", case and trailing blanks set aside.
  void collationOrdersAsSpanishReaders() {
    // The names in ascending order; 'ALVEAR  ' sits among lowercase names, which shows that case
    // and trailing blanks are set aside.
    const QStringList esperado{
        QStringLiteral("alvarez"), QStringLiteral("Álvarez"),   QStringLiteral("ALVEAR  "), QStringLiteral("Avila"),
        QStringLiteral("Ávila"),   QStringLiteral("chico"),     QStringLiteral("Cuevas"),   QStringLiteral("llama"),
        QStringLiteral("López"),   QStringLiteral("Luna"),      QStringLiteral("Nuñez"),    QStringLiteral("Núñez"),
        QStringLiteral("ñandú"),   QStringLiteral("Ñandú Sur"), QStringLiteral("Oso"),      QStringLiteral("Zapata")};
    Connection cn;
    cn.Open(AdodbFixture::connectionString());
    // A TEMP table exists only on the connection that made it, so all the reads below use cn.
    cn.Execute(QStringLiteral("CREATE TEMP TABLE nombres (n varchar(30) COLLATE ZEN_CI)"));
    // Inserting in reverse means that only ORDER BY, not insertion order, can produce the list.
    for (qsizetype i = esperado.size(); i-- > 0;) cn.Execute(QStringLiteral("INSERT INTO nombres VALUES ('%1')").arg(esperado[i]));
    for (const char* orden : {"ASC", "DESC"}) {
      Recordset rs = cn.Execute(QStringLiteral("SELECT n FROM nombres ORDER BY n ") + QLatin1String(orden));
      QStringList leido;
      for (; !rs.Eof(); rs.MoveNext()) leido << rs(0).Value().toString();
      // Reversing the DESC rows must give the ascending list, so both directions must agree.
      if (QLatin1String(orden) == QLatin1String("DESC")) std::reverse(leido.begin(), leido.end());
      QCOMPARE(leido, esperado);
    }
  }

  // Equal stays what it was (each letter equal to its capital alone), so that a file's unique keys stay
  // unique in any order; the order tells every other pair apart.
  void collationEqualsOnlyTheSameLetter() {
    // Builds every character from code 33 to 383 and tests every pair. A pair is counted when
    // ZEN_CI equality disagrees with LIKE, which ignores case. The '!' escape makes a wildcard in
    // a.t literal.
    const QString pares =
        m_fx->scalar(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 33 UNION ALL SELECT i + 1 FROM k WHERE i < 383), "
                                    "c(t) AS (SELECT char(i) FROM k) "
                                    "SELECT COUNT(*) FROM c a, c b WHERE (a.t = b.t COLLATE ZEN_CI) <> (b.t LIKE '!' || a.t ESCAPE '!')"));
    // scalar returns text, so the count is compared as "0".
    QCOMPARE(pares, QStringLiteral("0"));
  }

  void collationOrdersWithoutCase() {
    Recordset rs = m_cn.Execute(QStringLiteral("SELECT nombre FROM ta_usuarios ORDER BY nombre DESC"));
    QCOMPARE(rs(0).Value(), rt::Value(QStringLiteral("carla")));
    // MoveLast reaches the final row, which must hold the smallest name.
    rs.MoveLast();
    QCOMPARE(rs(0).Value(), rt::Value(QStringLiteral("ana")));
  }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestSqliteFunctions)
#include "test_SqliteFunctions.moc"
