/*
 * Checks the runtime's text, number and date conversions against fixed expected results. Most
 * tests are data driven: each _data slot declares columns and adds rows, and the matching slot
 * reads one row at a time with QFETCH. Rows that depend on the region name one. "ar" reads a comma
 * as the decimal separator and a point as grouping, and "pt" does the reverse. The slot installs
 * that region through ScopedRegionalSettings, which lasts until the slot returns. Runtime errors
 * are observed with errorOf, which gives the raised error number, or 0 when the call returns
 * normally.
 */
#include <QtTest>
#include <cmath>
#include <ctime>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/support/RegionFixture.h"
#include "support/TestSupport.h"

using namespace rt;

namespace {
using testsupport::errorOf;
}  // namespace

class TestConversions : public QObject {
  Q_OBJECT
 private slots:
  void val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "123" << 123.0;
    QTest::newRow("point decimal") << "2.5" << 2.5;
    // Val reads only a point as the decimal separator, so "2,5" stops at the comma and yields 2.
    QTest::newRow("comma stops") << "2,5" << 2.0;
    // Blanks are skipped wherever they fall, and reading stops at the first other non-numeric
    // character: "  1 2 3.4 5xyz" reads as 123.45.
    QTest::newRow("blanks anywhere") << "  1 2 3.4 5xyz" << 123.45;
    QTest::newRow("negative") << "-7.25abc" << -7.25;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    // A D marks an exponent just as E does: 2 × 10^2 = 200.
    QTest::newRow("D exponent") << "2d2" << 200.0;
    QTest::newRow("exponent without digits") << "4E" << 4.0;
    QTest::newRow("hex") << "&H1F" << 31.0;
    // Four hex digits are read as a 16-bit value, so FFFF wraps to -1, while the next row shows
    // that a fifth digit widens the reading to 32 bits.
    QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
    QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // Tab, CR and LF count as blanks, so the digits join up as 42.
    QTest::newRow("tab and CR") << "\t4\r\n2" << 42.0;
  }
  void val() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    // Val ignores the regional settings.
    for (const char* region : {"ar", "pt"}) {
      ScopedRegionalSettings rs(regionNamed(region));
      QCOMPARE(Val(text), expected);
    }
  }

  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    QTest::newRow("-3.5") << -3.5 << 0 << -4.0;
    QTest::newRow("2.51") << 2.51 << 0 << 3.0;
    // The double nearest 1.005 lies slightly below it, so Round sees less than half and gives 1.0;
    // no tie is involved.
    QTest::newRow("1.005 at 2 (below half in binary)") << 1.005 << 2 << 1.0;
    // 0.125 is exact in binary, so this is a real tie, and it goes to the even digit: 0.12.
    QTest::newRow("0.125 at 2 (exact half)") << 0.125 << 2 << 0.12;
    QTest::newRow("0.375 at 2 (exact half)") << 0.375 << 2 << 0.38;
    QTest::newRow("2.675 at 2") << 2.675 << 2 << 2.67;
    QTest::newRow("1234.5 at 0") << 1234.5 << 0 << 1234.0;
    QTest::newRow("1235.5 at 0") << 1235.5 << 0 << 1236.0;
    QTest::newRow("-0.125 at 2") << -0.125 << 2 << -0.12;
    QTest::newRow("12.3456 at 3") << 12.3456 << 3 << 12.346;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(double, expected);
    QCOMPARE(Round(value, digits), expected);
  }

  void roundNegativeDigitsRaises() {
    // A negative digit count raises error 5 instead of rounding to tens.
    QCOMPARE(errorOf([] { Round(1.5, -1); }), 5);
  }

  void integerConversions_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // CLng and CInt parse with the region's separators and then round half to even: 2,5 gives 2
    // and 3,5 gives 4.
    QTest::newRow("ar half even down") << "ar"
                                       << "2,5" << 2;
    QTest::newRow("ar half even up") << "ar"
                                     << "3,5" << 4;
    QTest::newRow("ar grouped") << "ar"
                                << "1.234,5" << 1234;
    QTest::newRow("ar negative half") << "ar"
                                      << "-2,5" << -2;
    QTest::newRow("pt half even down") << "pt"
                                       << "2.5" << 2;
    QTest::newRow("pt grouped") << "pt"
                                << "1,234.5" << 1234;
    // In pt the comma is a group separator and is dropped wherever it stands, so "1,5" reads as 15
    // instead of failing.
    QTest::newRow("pt comma is grouping") << "pt"
                                          << "1,5" << 15;
    QTest::newRow("ar point is grouping") << "ar"
                                          << "1.5" << 15;
    QTest::newRow("blanks around") << "ar"
                                   << "  42  " << 42;
    // Parentheses around a number make it negative.
    QTest::newRow("parentheses negative") << "ar"
                                          << "(12)" << -12;
  }
  void integerConversions() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(int, expected);
    ScopedRegionalSettings rs(regionNamed(region));
    // Every row fits in 16 bits, so CLng and CInt must agree on the same text.
    QCOMPARE(CLng(Value(text)), expected);
    QCOMPARE(int(CInt(Value(text))), expected);
  }

  void conversionErrors() {
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    QCOMPARE(errorOf([] { CDbl(Value("abc")); }), 13);
    QCOMPARE(errorOf([] { CDbl(Value("")); }), 13);
    // Under ar a comma is the decimal separator, so a second comma makes the text unparsable and
    // raises error 13.
    QCOMPARE(errorOf([] { CDbl(Value("1,2,3")); }), 13);
    // Null raises 94 for both number and text conversion, while Empty converts to 0 further down.
    QCOMPARE(errorOf([] { CDbl(Value::null()); }), 94);
    QCOMPARE(errorOf([] { CStr(Value::null()); }), 94);
    QCOMPARE(errorOf([] { CInt(Value(32767.5)); }), 6);   // rounds to 32768
    QCOMPARE(errorOf([] { CInt(Value(-32768.5)); }), 0);  // rounds to -32768
    QCOMPARE(errorOf([] { CLng(Value(2147483648.0)); }), 6);
    QCOMPARE(errorOf([] { CLng(Value(qint64(1) << 40)); }), 6);
    // 31 February does not exist, and CDate rejects it with 13 instead of rolling over into March.
    QCOMPARE(errorOf([] { CDate(Value("31/02/2024")); }), 13);
    QCOMPARE(CDbl(Value()), 0.0);
    // True converts to -1.
    QCOMPARE(CDbl(Value(true)), -1.0);
    // "&H" beyond 32 bits: Val overflows, but a test for a number answers no instead of raising.
    const QString wide = QStringLiteral("&hFF04100410");
    QCOMPARE(errorOf([&] { Val(wide); }), 6);
    // The same over-wide text that makes Val raise is simply not a number for the regional parser
    // and IsNumeric, so Format returns it unchanged.
    QVERIFY(!parseRegionalNumber(wide));
    QVERIFY(!IsNumeric(Value(wide)));
    QCOMPARE(Format(Value(wide), QStringLiteral("0.00")), wide);
  }

  void cdbl_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("ar decimal") << "ar"
                                << "1234,56" << 1234.56;
    QTest::newRow("ar grouped") << "ar"
                                << "1.234.567,5" << 1234567.5;
    // A currency symbol and the blank after it are skipped while parsing.
    QTest::newRow("ar currency symbol") << "ar"
                                        << "$ 10,5" << 10.5;
    QTest::newRow("ar exponent") << "ar"
                                 << "1,5E2" << 150.0;
    // A trailing minus makes the number negative.
    QTest::newRow("ar trailing minus") << "ar"
                                       << "5-" << -5.0;
    QTest::newRow("pt decimal") << "pt"
                                << "1234.56" << 1234.56;
    QTest::newRow("pt grouped") << "pt"
                                << "1,234,567.5" << 1234567.5;
    QTest::newRow("hex") << "pt"
                         << "&H10" << 16.0;
    // Boolean text in the region's language converts to -1 even though IsNumeric rejects it, which
    // is why the check below excuses this one row.
    QTest::newRow("boolean text") << "ar"
                                  << "Verdadero" << -1.0;
  }
  void cdbl() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(double, expected);
    ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(CDbl(Value(text)), expected);
    QVERIFY(IsNumeric(Value(text)) || text == "Verdadero");
  }

  void cstr_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
    for (const char* r : {"ar", "pt"}) {
      const bool ar = QString(r) == "ar";
      // Builds a row whose name is prefixed with the region and fills the region column, then
      // returns the row so each call can chain the value and the expected text.
      auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QString(r) + ' ' + name)) << QString(r); };
      row("double") << Value(1234.5) << (ar ? "1234,5" : "1234.5");
      row("negative small") << Value(-0.25) << (ar ? "-0,25" : "-0.25");
      // The sum is 0.30000000000000004 in binary, and CStr keeps 15 significant digits, so it
      // prints 0,3 or 0.3.
      row("fifteen digits") << Value(0.1 + 0.2) << (ar ? "0,3" : "0.3");
      row("large integral") << Value(123456789012345.0) << "123456789012345";
      // 1e15 needs a sixteenth digit, so CStr switches to exponent form, while the 15-digit
      // integral value above stays plain.
      row("exponent large") << Value(1e15) << "1E+15";
      // Small magnitudes also switch to exponent form, with a signed two-digit exponent, yet
      // 0.0001 still prints plainly.
      row("exponent small") << Value(1.5e-6) << (ar ? "1,5E-06" : "1.5E-06");
      row("small not exponent") << Value(0.0001) << (ar ? "0,0001" : "0.0001");
      row("integer") << Value(qint64(-42)) << "-42";
      // The raw value of a Currency counts ten-thousandths, so 123450 is 12.345.
      row("currency") << Value(Currency::fromRaw(123450)) << (ar ? "12,345" : "12.345");
      row("bool") << Value(true) << (ar ? "Verdadero" : "True");
      row("empty") << Value() << "";
      row("text") << Value("  x ") << "  x ";
      // ar prints day first and pt month first.
      row("date and time") << Value(stamp) << (ar ? "05/03/2024 14:07:09" : "03/05/2024 14:07:09");
      row("date only") << Value(stamp.date()) << (ar ? "05/03/2024" : "03/05/2024");
      // The date part 1899-12-30 is serial day zero, so only the time is printed.
      row("time only") << Value(QDateTime(QDate(1899, 12, 30), QTime(8, 0))) << "08:00:00";
    }
  }
  void cstr() {
    QFETCH(QString, region);
    QFETCH(Value, value);
    QFETCH(QString, expected);
    ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(CStr(value), expected);
  }

  void valueKeepsEmptyNullAndBlankApart() {
    QVERIFY(Value().isEmpty());
    QVERIFY(Value::null().isNull());
    QVERIFY(Value("").isText());
    // Empty, Null and the empty string are distinct Values that never compare equal, even though
    // Empty and Null both give an empty QString.
    QVERIFY(!(Value() == Value::null()));
    QVERIFY(!(Value() == Value("")));
    QCOMPARE(Value::null().toString(), QString());  // what TextoNoNulo relies on
    QCOMPARE(Value().toString(), QString());
  }

  void dates_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("ar day first") << "ar"
                                  << "05/03/2024" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("pt month first") << "pt"
                                    << "05/03/2024" << QDateTime(QDate(2024, 5, 3), QTime(0, 0));
    QTest::newRow("ar dashes and time") << "ar"
                                        << "5-3-2024 14:07" << QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    // Two-digit years below 30 map to 20xx, and 30 and above map to 19xx.
    QTest::newRow("two-digit year 29") << "ar"
                                       << "01/01/29" << QDateTime(QDate(2029, 1, 1), QTime(0, 0));
    QTest::newRow("two-digit year 30") << "ar"
                                       << "01/01/30" << QDateTime(QDate(1930, 1, 1), QTime(0, 0));
    // ISO year-month-day text parses the same way in every region.
    QTest::newRow("iso whatever region") << "pt"
                                         << "2024-03-05 10:11:12" << QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12));
    QTest::newRow("iso T") << "ar"
                           << "2024-03-05T10:11:12" << QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12));
    // Text with only a time gets the zero-serial date 1899-12-30.
    QTest::newRow("time only") << "ar"
                               << "14:30" << QDateTime(QDate(1899, 12, 30), QTime(14, 30));
    QTest::newRow("pm") << "pt"
                        << "03/05/2024 2:05 PM" << QDateTime(QDate(2024, 3, 5), QTime(14, 5));
    // "12 a.m." is midnight, hour 0.
    QTest::newRow("12 am") << "pt"
                           << "03/05/2024 12:00 a.m." << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
  }
  void dates() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(CDate(Value(text)), expected);
    QVERIFY(IsDate(Value(text)));
  }

  void notDates() {
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    // Each string fails for a different reason: no text, no digits, month 13, 29 February in a
    // non-leap year, a missing year, hour 25, too many parts, or trailing text.
    for (const char* t : {"", "abc", "13/13/2024", "29/02/2023", "12/03", "25:00", "1/2/3/4", "05/03/2024 x"})
      QVERIFY2(!IsDate(Value(t)), t);
  }

  void oleDateSerials() {
    QCOMPARE(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // A serial counts days from 1899-12-30, with the fraction giving the time of day: day 45356 is
    // 2024-03-05, and .5 is noon.
    QCOMPARE(toOleDate(QDateTime(QDate(2024, 3, 5), QTime(12, 0))), 45356.5);
    QCOMPARE(fromOleDate(45356.5), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    // In a negative serial the fraction still runs forward from the day: -1.25 is day -1
    // (1899-12-29) plus 6 hours, not 1899-12-28 18:00 as a plain offset would give. The next check
    // confirms the round trip.
    QCOMPARE(fromOleDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QCOMPARE(toOleDate(fromOleDate(-1.25)), -1.25);
    QCOMPARE(CDate(Value(2.0)), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(CDate(Value()), zeroDate());
    // A serial far outside the date range raises error 6.
    QCOMPARE(errorOf([] { fromOleDate(1e9); }), 6);
  }

  void datesInADaylightSavingGapStayValid() {
    // Argentina moved its clocks from 00:00 to 01:00 on 30 December 2007: that midnight never existed locally.
    if (!QFile::exists("/usr/share/zoneinfo/America/Argentina/Buenos_Aires")) QSKIP("no time zone data");
    // TZ is saved, set and later restored, with tzset after each change so the C library rereads
    // the zone.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Argentina/Buenos_Aires");
    tzset();
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    const Value day(QDate(2007, 12, 30));
    const QDateTime parsed = CDate(Value("30/12/2007"));
    const QDateTime fromSerial = fromOleDate(toOleDate(day.asDate()));
    // TZ is restored before any check runs, because a failing QVERIFY or QCOMPARE returns from the
    // slot and would leave the zone set for later tests.
    if (saved.isNull()) qunsetenv("TZ");
    else qputenv("TZ", saved);
    tzset();
    QVERIFY(day.asDate().isValid());
    QCOMPARE(CStr(day), QString("30/12/2007"));
    QVERIFY(parsed.isValid());
    QCOMPARE(parsed.date(), QDate(2007, 12, 30));
    QCOMPARE(fromSerial.date(), QDate(2007, 12, 30));
    // Midnight survives the trip through a serial even though that local midnight never existed.
    QCOMPARE(fromSerial.time(), QTime(0, 0));
  }

  void cboolAndCcur() {
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    QVERIFY(CBool(Value("Verdadero")));
    QVERIFY(CBool(Value("true")));
    QVERIFY(!CBool(Value("0")));
    // Any nonzero number converts to True, fractions included.
    QVERIFY(CBool(Value(0.1)));
    QCOMPARE(errorOf([] { CBool(Value("quizás")); }), 13);
    // A long amount keeps every digit (no trip through a double).
    QCOMPARE(CCur(Value("922.337.203.685.477,5807")).raw(), std::numeric_limits<std::int64_t>::max());
    // One whole unit beyond the largest amount raises error 6.
    QCOMPARE(errorOf([] { CCur(Value("922.337.203.685.478")); }), 6);
    // 0,00005 is half a raw unit, which goes to the even 0, while 0,00015 is 1.5 units and goes to
    // 2.
    QCOMPARE(CCur(Value("0,00005")).raw(), 0);  // half to even at the fourth decimal
    QCOMPARE(CCur(Value("0,00015")).raw(), 2);
    // A double is scaled by ten thousand too: 2.5 becomes 25000.
    QCOMPARE(CCur(Value(2.5)).raw(), 25000);
  }
};

// QTEST_GUILESS_MAIN builds a main that runs every private slot without a GUI application, and the
// .moc include supplies the meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(TestConversions)
#include "test_conversions.moc"
