/*
 * Checks the SQL literal helpers in sql:: against fixed expectations. sqlValue renders each value
 * for one kind marker: an apostrophe for quoted output, @ for amounts and an empty string for bare
 * output. Every row runs under two regional settings, so the output must not depend on them. The
 * remaining tests cover reading text amounts in the active region, the ADO type classifiers over
 * codes 0 to 210, splitting owner-qualified names, and the helpers that trim brackets, arrows and
 * paths.
 */
#include <QtTest>

#include "data/SqlLiterals.h"
#include "platform/runtime/support/RegionFixture.h"

using rt::Value;

class TestSqlLiterals : public QObject {
  Q_OBJECT
 private slots:
  void sqlValue_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text quoted") << Value("abc") << "'"
                                 << "'abc'";
    QTest::newRow("apostrophe doubled") << Value("O'Brien") << "'"
                                        << "'O''Brien'";
    // Doubling every apostrophe keeps the injected text inside one literal: each of the four
    // apostrophes in the input becomes two.
    QTest::newRow("injection stays inside the literal") << Value("x' OR '1'='1") << "'"
                                                        << "'x'' OR ''1''=''1'";
    QTest::newRow("blanks kept") << Value(" a ") << "'"
                                 << "' a '";
    QTest::newRow("empty text") << Value("") << "'"
                                << "''";
    // Null depends on the kind: it is NULL for quoted and bare output, but 0 for amounts, the same
    // as an empty or Empty amount.
    QTest::newRow("Null quoted kind") << Value::null() << "'"
                                      << "NULL";
    QTest::newRow("Null number") << Value::null() << "@"
                                 << "0";
    QTest::newRow("Null bare") << Value::null() << ""
                               << "NULL";
    QTest::newRow("amount with point") << Value("1234.5") << "@"
                                       << "1234.5";
    QTest::newRow("empty amount") << Value("") << "@"
                                  << "0";
    QTest::newRow("Empty amount") << Value() << "@"
                                  << "0";
    QTest::newRow("double amount") << Value(2.5) << "@"
                                   << "2.5";
    // Amounts are rounded to four decimals: 0.123456 becomes 0.1235.
    QTest::newRow("amount rounds to four decimals") << Value(0.123456) << "@"
                                                    << "0.1235";
    QTest::newRow("negative integer amount") << Value(-42) << "@"
                                             << "-42";
    // The raw currency value counts ten-thousandths, so a raw -15 is written as -0.0015.
    QTest::newRow("currency amount") << Value(rt::Currency::fromRaw(-15)) << "@"
                                     << "-0.0015";
    // A number given the quote kind is written with a point and then quoted.
    QTest::newRow("double quoted") << Value(1234.5) << "'"
                                   << "'1234.5'";
    QTest::newRow("double bare") << Value(0.25) << ""
                                 << "0.25";
    // Bare text passes through as is, apostrophe included; only the quote kind escapes.
    QTest::newRow("text bare keeps quotes") << Value("a'b") << ""
                                            << "a'b";
    QTest::newRow("date quoted ISO") << Value(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))) << "'"
                                     << "'2024-03-05T07:08:09'";
    // Dates come out as ISO date and time with a T; the amount kind still quotes them, and only
    // the bare kind leaves the quotes off.
    QTest::newRow("date with number kind") << Value(QDate(2024, 12, 31)) << "@"
                                           << "'2024-12-31T00:00:00'";
    QTest::newRow("date bare") << Value(QDate(2024, 12, 31)) << ""
                               << "2024-12-31T00:00:00";
  }
  void sqlValue() {
    QFETCH(Value, value);
    QFETCH(QString, tipo);
    QFETCH(QString, expected);
    // Each row is checked under both regions, so any use of a region's separators in the output
    // would fail one of them.
    for (const char* region : {"ar", "pt"}) {
      rt::ScopedRegionalSettings rs(regionNamed(region));
      QCOMPARE(sql::SQLValue(value, tipo), expected);
    }
  }

  void textAmountsAreReadInTheRegionAndWrittenWithAPoint() {
    {
      rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
      // A text amount is read with the region's separators: under Argentina's settings 1.234,5 is
      // twelve hundred thirty-four and a half, written back as 1234.5.
      QCOMPARE(sql::SQLValue(Value("1.234,5"), "@"), QStringLiteral("1234.5"));
      QCOMPARE(sql::SQLValue(Value("-0,75"), "@"), QStringLiteral("-0.75"));
    }
    // Under the point-decimal settings the same amount is read from 1,234.5, and the output is
    // still written with a point.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::pointDecimal());
    QCOMPARE(sql::SQLValue(Value("1,234.5"), "@"), QStringLiteral("1234.5"));
    QCOMPARE(sql::SQLValue(Value("-0.75"), "@"), QStringLiteral("-0.75"));
  }

  void classifiers() {
    const QList<int> dates{7, 133, 137, 134, 135, 64};
    const QList<int> texts{8, 201, 203, 200, 202, 130, 129};
    const QList<int> numbers{20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17};
    // Every code from 0 to 210 is tried, so each classifier must be true for exactly the listed
    // codes and false for all others.
    for (int t = 0; t <= 210; ++t) {
      const bool date = dates.contains(t);
      const bool text = texts.contains(t);
      QCOMPARE(sql::adodate(t), date);
      QCOMPARE(sql::ADOText(t), text);
      // ADOComilla gives an apostrophe for any date or text code and an empty string for every
      // other code.
      QCOMPARE(sql::ADOComilla(t), date || text ? QStringLiteral("'") : QString());
      QCOMPARE(sql::ADONumeric(t), numbers.contains(t));
      QCOMPARE(sql::ADOCurrency(t), t == 6);
      QCOMPARE(sql::ADOBoolean(t), t == 11);
    }
  }

  void ownerAndParts() {
    QString three = QStringLiteral("base.dbo.Tabla");
    // With three parts the first is dropped, and the shortened name is written back into the
    // argument.
    QCOMPARE(sql::stSTF(three, true), QStringLiteral("dbo.Tabla"));
    QCOMPARE(three, QStringLiteral("dbo.Tabla"));
    QString two = QStringLiteral("dbo.Tabla");
    // With two parts, true gives the last part and false the first, and the argument is left
    // unchanged. A single part gives itself for true and an empty string for false.
    QCOMPARE(sql::stSTF(two, true), QStringLiteral("Tabla"));
    QCOMPARE(sql::stSTF(two, false), QStringLiteral("dbo"));
    QCOMPARE(two, QStringLiteral("dbo.Tabla"));
    QString one = QStringLiteral("Tabla");
    QCOMPARE(sql::stSTF(one, true), QStringLiteral("Tabla"));
    QCOMPARE(sql::stSTF(one, false), QString());
    QString owner = QStringLiteral("dbo.Tabla.Col");
    // StripOwner removes the first segment and writes the result back; a name without a dot comes
    // back whole.
    QCOMPARE(sql::StripOwner(owner), QStringLiteral("Tabla.Col"));
    QCOMPARE(owner, QStringLiteral("Tabla.Col"));
    QString plain = QStringLiteral("Tabla");
    QCOMPARE(sql::StripOwner(plain), QStringLiteral("Tabla"));
  }

  void decorations_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Brackets are added only when the name contains a blank and is not already bracketed.
    QTest::newRow("brackets added for blanks") << "add"
                                               << "Mi Tabla"
                                               << "[Mi Tabla]";
    QTest::newRow("bracketed kept") << "add"
                                    << "[Mi Tabla]"
                                    << "[Mi Tabla]";
    QTest::newRow("no blanks kept") << "add"
                                    << "Tabla"
                                    << "Tabla";
    QTest::newRow("brackets stripped") << "strip"
                                       << "[Mi Tabla]"
                                       << "Mi Tabla";
    QTest::newRow("unbracketed kept") << "strip"
                                      << "Tabla"
                                      << "Tabla";
    // A lone opening bracket strips to an empty string.
    QTest::newRow("lone bracket") << "strip"
                                  << "["
                                  << "";
    // The text before the arrow is kept with its trailing blank trimmed; with the arrow first,
    // nothing is left.
    QTest::newRow("connect with blank") << "connect"
                                        << "Tabla ->Origen"
                                        << "Tabla";
    QTest::newRow("no arrow") << "connect"
                              << "Tabla"
                              << "Tabla";
    QTest::newRow("arrow first") << "connect"
                                 << "->x"
                                 << "";
    // The folder part is found with either separator and a trailing separator is dropped; a bare
    // name has no folder.
    QTest::newRow("folder of a file") << "file"
                                      << "/srv/rep/a.rpt"
                                      << "/srv/rep";
    QTest::newRow("path ending in slash") << "file"
                                          << "/srv/rep/"
                                          << "/srv/rep";
    QTest::newRow("Windows form") << "file"
                                  << "C:\\Rep\\a.rpt"
                                  << "C:\\Rep";
    QTest::newRow("bare name") << "file"
                               << "a.rpt"
                               << "";
  }
  void decorations() {
    QFETCH(QString, op);
    QFETCH(QString, in);
    QFETCH(QString, out);
    // Any op other than add, strip or connect goes to StripFileName.
    const QString got = op == "add"       ? sql::AddBrackets(in)
                        : op == "strip"   ? sql::StripBrackets(in)
                        : op == "connect" ? sql::StripConnect(in)
                                          : sql::StripFileName(in);
    QCOMPARE(got, out);
  }
};

QTEST_GUILESS_MAIN(TestSqlLiterals)
#include "test_sql_literals.moc"
