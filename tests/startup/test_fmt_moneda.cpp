/*
 * Tests FmtMoneda, which formats an amount under the current regional settings with a number of
 * decimals, optional digit grouping and the company's decimals setting, and also tests
 * SeparadorDecimal. As the expected strings show, "ar" rows use a comma decimal and dot grouping,
 * "pt" rows the reverse. Positive decimals fix the digits, 0 takes the currency's digits, -1 the
 * company setting, -2 rounds to whole units half to even, -3 returns the text unchanged, and other
 * negatives raise an error.
 */
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/support/RegionFixture.h"
#include "startup/FmtMoneda.h"
#include "startup/NumberUtils.h"

class TestFmtMoneda : public QObject {
  Q_OBJECT
 private slots:
  void table_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("company");  // the company's decimals setting
    QTest::addColumn<QString>("expected");
    // In the company column, " " stands for a missing setting.
    QTest::newRow("ar 2 decimals grouped") << "ar"
                                           << "1234,5" << 2 << true << " "
                                           << "1.234,50";
    QTest::newRow("pt 2 decimals grouped") << "pt"
                                           << "1234.5" << 2 << true << " "
                                           << "1,234.50";
    QTest::newRow("ar not grouped") << "ar"
                                    << "1234567,891" << 2 << false << " "
                                    << "1234567,89";
    QTest::newRow("ar millions grouped") << "ar"
                                         << "-1234567,891" << 3 << true << " "
                                         << "-1.234.567,891";
    // 1234.5 rounds to the even 1234, while 1235.5 in the next row rounds up to 1236.
    QTest::newRow("-2 half to even down") << "ar"
                                          << "1234,5" << -2 << true << " "
                                          << "1.234";
    QTest::newRow("-2 half to even up") << "pt"
                                        << "1235.5" << -2 << false << " "
                                        << "1236";
    QTest::newRow("-3 unchanged") << "ar"
                                  << " 12,3abc " << -3 << true << " "
                                  << " 12,3abc ";
    // -1 with company "3" gives three decimals; a missing or zero setting falls back to the
    // currency's two digits.
    QTest::newRow("-1 company decimals") << "ar"
                                         << "10" << -1 << false << "3"
                                         << "10,000";
    QTest::newRow("-1 company missing: currency digits") << "ar"
                                                         << "10" << -1 << false << " "
                                                         << "10,00";
    QTest::newRow("-1 company zero: currency digits") << "pt"
                                                      << "10" << -1 << false << "0"
                                                      << "10.00";
    // 0 means the currency's two digits, and 0.125 rounds half to even to 0.12.
    QTest::newRow("0 currency digits") << "pt"
                                       << "0.125" << 0 << false << " "
                                       << "0.12";
    QTest::newRow("more decimals than currency holds") << "ar"
                                                       << "1,5" << 6 << false << " "
                                                       << "1,500000";
    // -0.004 rounds to zero and is shown without a minus sign.
    QTest::newRow("small negative") << "ar"
                                    << "-0,004" << 2 << true << " "
                                    << "0,00";
    QTest::newRow("empty amount") << "pt"
                                  << "" << 2 << true << " "
                                  << "0.00";
    // Only the leading number of the setting counts, so "2,6 dec" gives two decimals.
    QTest::newRow("-1 company setting's leading number") << "ar"
                                                         << "10" << -1 << false << "2,6 dec"
                                                         << "10,00";
    // Amounts in exponent form are parsed as numbers; this tiny residue rounds to zero.
    QTest::newRow("rounding residue in exponent form") << "ar"
                                                       << "1,4210854715202E-14" << 2 << true << " "
                                                       << "0,00";
    QTest::newRow("large amount in exponent form") << "pt"
                                                   << "1.2345678E+7" << 2 << true << " "
                                                   << "12,345,678.00";
  }
  void table() {
    QFETCH(QString, region);
    QFETCH(QString, amount);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(QString, company);
    QFETCH(QString, expected);
    rt::ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(FmtMoneda(amount, decimals, grouping, company), expected);
    // Runs the row again through the default argument, which takes the company setting from
    // gCantidadDecimales.
    gPrograma().gCantidadDecimales = company;
    QCOMPARE(FmtMoneda(amount, decimals, grouping), expected);
  }

  void noCurrencyDigitsMeansNoDecimals() {
    // A currency with no digits, so 0 decimals means none: 1234.5 rounds half to even to 1.234.
    rt::RegionalSettings none = rt::RegionalSettings::argentina();
    none.currencyDigits = 0;
    rt::ScopedRegionalSettings rs(none);
    QCOMPARE(FmtMoneda("1234,5", 0, true, " "), QStringLiteral("1.234"));
  }

  void otherNegativeDecimalsRaise() {
    int number = 0;
    try {
      FmtMoneda("1", -4, true, " ");
    } catch (const rt::VbError& e) {
      number = e.record().number;
    }
    // Decimals of -4 raise a VbError numbered 5.
    QCOMPARE(number, 5);
  }

  void separadorDecimalFollowsTheRegion() {
    {
      rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
      QCOMPARE(SeparadorDecimal(), QStringLiteral(","));
    }
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::pointDecimal());
    QCOMPARE(SeparadorDecimal(), QStringLiteral("."));
  }
};

QTEST_GUILESS_MAIN(TestFmtMoneda)
#include "test_fmt_moneda.moc"
