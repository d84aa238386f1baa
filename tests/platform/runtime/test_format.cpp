/*
 * Checks Format, which turns a Value into text through a mask or a named format under the current
 * regional settings. The number and date tables hold one expected string per region. Each row is
 * formatted twice: first under the Argentina settings, with a comma decimal, point grouping and
 * Spanish names, then under the point-decimal settings. Each run has its own
 * ScopedRegionalSettings block, so the first block ends before the second begins. In masks, '.'
 * and ',' are placeholders that Format replaces with the region's separators. Text values are
 * first parsed as numbers or dates under the same regional rules.
 */
#include <QtTest>

#include "platform/runtime/Format.h"
#include "platform/runtime/support/RegionFixture.h"

using namespace rt;

class TestFormat : public QObject {
  Q_OBJECT
 private slots:
  void numberMasks_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("ar");
    QTest::addColumn<QString>("pt");
    // A comma between digit placeholders turns on grouping by threes wherever it stands, so 1234.5
    // becomes 1.234,50 or 1,234.50.
    QTest::newRow("money grouped") << Value(1234.5) << "###,###,###,###0.00"
                                   << "1.234,50"
                                   << "1,234.50";
    QTest::newRow("money millions") << Value(1234567.891) << "###,##0.00"
                                    << "1.234.567,89"
                                    << "1,234,567.89";
    // A trailing point with no decimal placeholders still prints the decimal separator.
    QTest::newRow("money no decimals keeps point") << Value(1234.0) << "###,###,###,###0."
                                                   << "1.234,"
                                                   << "1,234.";
    QTest::newRow("money ungrouped") << Value(1234567.5) << "############0.00"
                                     << "1234567,50"
                                     << "1234567.50";
    QTest::newRow("small grouped") << Value(12.0) << "###,###,###,###0.00"
                                   << "12,00"
                                   << "12.00";
    QTest::newRow("zero grouped") << Value(0.0) << "###,###,###,###0.00"
                                  << "0,00"
                                  << "0.00";
    QTest::newRow("negative grouped") << Value(-1234.5) << "###,##0.00"
                                      << "-1.234,50"
                                      << "-1,234.50";
    // '#' prints nothing for a leading zero, so 0.5 shows no integer part.
    QTest::newRow("no leading zero") << Value(0.5) << "#####.00"
                                     << ",50"
                                     << ".50";
    QTest::newRow("zero without integer digit") << Value(0.0) << "#####.00"
                                                << ",00"
                                                << ".00";
    QTest::newRow("hours 1.5") << Value(1.5) << "#####.00"
                               << "1,50"
                               << "1.50";
    // Each '0' forces a digit, so 2 pads to 02, while larger values such as 125 or 123456 are
    // never cut short.
    QTest::newRow("two digits at least") << Value(2) << "#####00"
                                         << "02"
                                         << "02";
    QTest::newRow("more digits when needed") << Value(125) << "#####00"
                                             << "125"
                                             << "125";
    QTest::newRow("negative two digits") << Value(-1) << "#####00"
                                         << "-01"
                                         << "-01";
    QTest::newRow("month") << Value(3) << "00"
                           << "03"
                           << "03";
    QTest::newRow("year") << Value(2024) << "0000"
                          << "2024"
                          << "2024";
    QTest::newRow("digits beyond mask") << Value(123456) << "00"
                                        << "123456"
                                        << "123456";
    // Characters that are not placeholders, such as these trailing blanks, are copied as they
    // stand.
    QTest::newRow("trailing blanks literal") << Value(2.0) << "###0.00  "
                                             << "2,00  "
                                             << "2.00  ";
    // 3.25 to one decimal gives 3,3 or 3.3, because Format rounds ties away from zero, as the next
    // two rows also show, unlike the half-even Round.
    QTest::newRow("one decimal") << Value(3.25) << "########0.0"
                                 << "3,3"
                                 << "3.3";
    QTest::newRow("format rounds half away") << Value(2.5) << "0"
                                             << "3"
                                             << "3";
    QTest::newRow("format rounds negative half away") << Value(-2.5) << "0"
                                                      << "-3"
                                                      << "-3";
    // The double is first taken in its 15-digit decimal form, exactly 1.005, so two places give
    // 1.01, where Round gives 1.0 for the same value.
    QTest::newRow("15-digit decimal form") << Value(1.005) << "0.00"
                                           << "1,01"
                                           << "1.01";
    // Rounding 999.995 carries into a fourth integer digit, which then gets a group separator as
    // well.
    QTest::newRow("carry into new digit") << Value(999.995) << "#,##0.00"
                                          << "1.000,00"
                                          << "1,000.00";
    // A negative value that rounds to zero prints without a sign.
    QTest::newRow("negative rounds to zero, no sign") << Value(-0.001) << "0.00"
                                                      << "0,00"
                                                      << "0.00";
    // A lone '#' prints nothing at all for zero.
    QTest::newRow("hash zero shows nothing") << Value(0) << "#"
                                             << ""
                                             << "";
    // '#' after the point drops decimals that are not needed, but the separator stays, as the next
    // row shows.
    QTest::newRow("optional decimals") << Value(1.5) << "0.##"
                                       << "1,5"
                                       << "1.5";
    QTest::newRow("optional decimals whole") << Value(1.0) << "0.##"
                                             << "1,"
                                             << "1.";
    // '%' multiplies by 100 before formatting: 0.256 becomes 25.6.
    QTest::newRow("percent") << Value(0.256) << "0.0%"
                             << "25,6%"
                             << "25.6%";
    // A comma at the end of the digit placeholders divides by 1000: 1234567 becomes 1234.567, then
    // 1235, grouped as 1.235.
    QTest::newRow("thousands scaling") << Value(1234567) << "#,##0,"
                                       << "1.235"
                                       << "1,235";
    // E+ always prints the exponent's sign, while E- prints only a minus. The zeros after E set
    // the least number of exponent digits.
    QTest::newRow("scientific") << Value(1234.5) << "0.00E+00"
                                << "1,23E+03"
                                << "1.23E+03";
    QTest::newRow("scientific small") << Value(-0.00123) << "0.0E-0"
                                      << "-1,2E-3"
                                      << "-1.2E-3";
    // Two integer placeholders put two digits before the point, so 1234.5 becomes 12.345 × 10^2,
    // shown as 12,3e+2 or 12.3e+2.
    QTest::newRow("scientific two places") << Value(1234.5) << "00.0e+0"
                                           << "12,3e+2"
                                           << "12.3e+2";
    // 9.996 rounds up to 10.00, which is then normalised to 1.00E+01.
    QTest::newRow("scientific carry") << Value(9.996) << "0.00E+00"
                                      << "1,00E+01"
                                      << "1.00E+01";
    QTest::newRow("scientific tiny is not zero") << Value(-1e-10) << "0.0E+00"
                                                 << "-1,0E-10"
                                                 << "-1.0E-10";
    QTest::newRow("Scientific") << Value(0.0) << "Scientific"
                                << "0,00E+00"
                                << "0.00E+00";
    // Sections split by ';' give the formats for positive, negative and zero values. The negative
    // section supplies its own marks, so -5 shows as (5) with no minus.
    QTest::newRow("negative section") << Value(-5) << "0;(0)"
                                      << "(5)"
                                      << "(5)";
    QTest::newRow("zero section") << Value(0) << "0.00;-0.00;\"cero\""
                                  << "cero"
                                  << "cero";
    QTest::newRow("quoted literal") << Value(5) << "\"Nro \"000"
                                    << "Nro 005"
                                    << "Nro 005";
    // A backslash makes the next character literal.
    QTest::newRow("escaped literal") << Value(7) << "\\#0"
                                     << "#7"
                                     << "#7";
    // Raw 12345678 is 1234.5678, which rounds to 1234.57.
    QTest::newRow("currency exact") << Value(Currency::fromRaw(12345678)) << "0.00"
                                    << "1234,57"
                                    << "1234.57";
    QTest::newRow("currency half away") << Value(Currency::fromRaw(125)) << "0.00"
                                        << "0,01"
                                        << "0.01";
    // A double keeps 15 significant digits, and the rest print as zeros.
    QTest::newRow("big double 15 digits") << Value(123456789012345678.0) << "0"
                                          << "123456789012346000"
                                          << "123456789012346000";
    QTest::newRow("integer value") << Value(qint64(-9876543)) << "#,##0"
                                   << "-9.876.543"
                                   << "-9,876,543";
    QTest::newRow("bool") << Value(true) << "0"
                          << "-1"
                          << "-1";
    // Empty formats as zero, but Null gives an empty string, as the next row shows.
    QTest::newRow("empty is zero") << Value() << "0.00"
                                   << "0,00"
                                   << "0.00";
    QTest::newRow("null is empty") << Value::null() << "0.00"
                                   << ""
                                   << "";
    // An empty mask and General Number both print the plain regional form, with no grouping and no
    // fixed decimals.
    QTest::newRow("no mask") << Value(1234.5) << ""
                             << "1234,5"
                             << "1234.5";
    QTest::newRow("General Number") << Value(1234.5) << "General Number"
                                    << "1234,5"
                                    << "1234.5";
    QTest::newRow("Fixed") << Value(1234.567) << "Fixed"
                           << "1234,57"
                           << "1234.57";
    // Standard groups with two decimals. Currency also adds the regional symbol after the minus,
    // with a blank only in ar.
    QTest::newRow("Standard") << Value(1234.5) << "Standard"
                              << "1.234,50"
                              << "1,234.50";
    QTest::newRow("Currency") << Value(-1234.5) << "Currency"
                              << "-$ 1.234,50"
                              << "-$1,234.50";
    QTest::newRow("Percent") << Value(0.5) << "Percent"
                             << "50,00%"
                             << "50.00%";
    QTest::newRow("Yes/No") << Value(1) << "Yes/No"
                            << "Sí"
                            << "Yes";
  }
  void numberMasks() {
    QFETCH(Value, value);
    QFETCH(QString, mask);
    QFETCH(QString, ar);
    QFETCH(QString, pt);
    {
      ScopedRegionalSettings rs(RegionalSettings::argentina());
      QCOMPARE(Format(value, mask), ar);
    }
    {
      ScopedRegionalSettings rs(RegionalSettings::pointDecimal());
      QCOMPARE(Format(value, mask), pt);
    }
  }

  void textValues_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    // Text that parses as a number under the region is formatted as a number, while text that
    // fails, such as "2,5x", is returned unchanged.
    QTest::newRow("ar number text") << "ar"
                                    << "2,5"
                                    << "########0.00"
                                    << "2,50";
    QTest::newRow("pt number text") << "pt"
                                    << "2.5"
                                    << "########0.00"
                                    << "2.50";
    QTest::newRow("not a number stays") << "ar"
                                        << "2,5x"
                                        << "########0.00"
                                        << "2,5x";
    // Date text is read in the region's field order before the mask applies, so the same text is 5
    // March in ar but 3 May in pt.
    QTest::newRow("ar date text") << "ar"
                                  << "05/03/2024"
                                  << "yyyy-mm-dd"
                                  << "2024-03-05";
    QTest::newRow("pt date text") << "pt"
                                  << "05/03/2024"
                                  << "yyyy-mm-dd"
                                  << "2024-05-03";
    QTest::newRow("not a date stays") << "ar"
                                      << "mañana"
                                      << "dd/mm/yyyy"
                                      << "mañana";
    // '>' turns text to upper case.
    QTest::newRow("upper") << "ar"
                           << "abc"
                           << ">"
                           << "ABC";
  }
  void textValues() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(Format(Value(text), mask), expected);
  }

  void dateMasks_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("ar");
    QTest::addColumn<QString>("pt");
    QTest::newRow("date and time") << "dd/mm/yy hh:mm"
                                   << "05/03/24 14:07"
                                   << "05/03/24 14:07";
    QTest::newRow("month first") << "mm-dd-yyyy"
                                 << "03-05-2024"
                                 << "03-05-2024";
    QTest::newRow("full stamp") << "dd/mm/yyyy hh:mm:ss"
                                << "05/03/2024 14:07:09"
                                << "05/03/2024 14:07:09";
    // Upper-case MM is read as a month.
    QTest::newRow("upper MM is month") << "yyyy-MM-dd"
                                       << "2024-03-05"
                                       << "2024-03-05";
    QTest::newRow("time") << "hh:mm"
                          << "14:07"
                          << "14:07";
    // mm before ss is read as minutes, so "mm:ss" gives 07:09; in "dd/mm/yy" the same letters give
    // the month.
    QTest::newRow("minutes before seconds") << "mm:ss"
                                            << "07:09"
                                            << "07:09";
    // 'n' always stands for minutes.
    QTest::newRow("n is minutes") << "h:nn"
                                  << "14:07"
                                  << "14:07";
    // AM/PM switches to a 12-hour clock and prints the marker in the mask's case, while a/p prints
    // a single letter.
    QTest::newRow("twelve hour") << "h:nn AM/PM"
                                 << "2:07 PM"
                                 << "2:07 PM";
    QTest::newRow("twelve hour a/p") << "hh:nn a/p"
                                     << "02:07 p"
                                     << "02:07 p";
    QTest::newRow("short fields") << "d/m/yy"
                                  << "5/3/24"
                                  << "5/3/24";
    // Day and month names come from the region, and "\d" escapes the d so that "de" stays literal.
    QTest::newRow("names") << "dddd d \\de mmmm"
                           << "martes 5 de marzo"
                           << "Tuesday 5 de March";
    // 'y' is the day of the year, 31 days of January plus 29 of leap February plus 5, which is 65;
    // 'q' is the quarter.
    QTest::newRow("year day and quarter") << "y q"
                                          << "65 1"
                                          << "65 1";
    // Named formats follow the region's own patterns and field order.
    QTest::newRow("Short Date") << "Short Date"
                                << "05/03/2024"
                                << "03/05/2024";
    QTest::newRow("Long Date") << "Long Date"
                               << "martes, 5 de marzo de 2024"
                               << "Tuesday, March 5, 2024";
    QTest::newRow("Long Time") << "Long Time"
                               << "14:07:09"
                               << "14:07:09";
    QTest::newRow("Short Time") << "Short Time"
                                << "14:07"
                                << "14:07";
    QTest::newRow("General Date") << "General Date"
                                  << "05/03/2024 14:07:09"
                                  << "03/05/2024 14:07:09";
  }
  void dateMasks() {
    QFETCH(QString, mask);
    QFETCH(QString, ar);
    QFETCH(QString, pt);
    // Every row formats the same timestamp, 2024-03-05 14:07:09.
    const Value stamp(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    {
      ScopedRegionalSettings rs(RegionalSettings::argentina());
      QCOMPARE(Format(stamp, mask), ar);
    }
    {
      ScopedRegionalSettings rs(RegionalSettings::pointDecimal());
      QCOMPARE(Format(stamp, mask), pt);
    }
  }

  void slashAndColonAreRegionalSeparators() {
    RegionalSettings custom = RegionalSettings::argentina();
    custom.shortDateFormat = QStringLiteral("dd-MM-yyyy");
    custom.longTimeFormat = QStringLiteral("HH.mm.ss");
    ScopedRegionalSettings rs(custom);
    const Value stamp(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // '/' in a mask prints the date separator taken from shortDateFormat ("-"), and ':' prints the
    // time separator from longTimeFormat ("."), so neither comes out as written.
    QCOMPARE(Format(stamp, "dd/mm/yy hh:mm"), QString("05-03-24 14.07"));
    // An escaped slash stays a literal '/'.
    QCOMPARE(Format(stamp, "dd\\/mm"), QString("05/03"));
  }

  void numbersAsDateSerials() {
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    // A plain number under a mask with date fields is read as a date serial: 45356.5 is 2024-03-05
    // at noon.
    QCOMPARE(Format(Value(45356.5), "dd/mm/yyyy hh:nn"), QString("05/03/2024 12:00"));
  }
};

// Builds a main without a GUI application that runs every private slot of TestFormat.
QTEST_GUILESS_MAIN(TestFormat)
#include "test_format.moc"
