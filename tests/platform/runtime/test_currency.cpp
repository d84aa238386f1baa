/*
 * Checks the fixed-point Currency type, whose raw 64-bit value counts ten-thousandths of a unit.
 * The tests cover exact accumulation, and half-to-even rounding from doubles, from invariant text
 * and down to fewer digits. They also cover arithmetic and conversions that raise error 6 when the
 * result leaves the 64-bit range. Finally they check the invariant and regional text forms.
 */
#include <QtTest>
#include <limits>

#include "platform/runtime/Currency.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/support/RegionFixture.h"
#include "support/TestSupport.h"

using namespace rt;

namespace {
using testsupport::errorOf;
// The largest raw value, which as an amount is 922337203685477.5807.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
}  // namespace

class TestCurrency : public QObject {
  Q_OBJECT
 private slots:
  void sumsAreExact() {
    // A tenth added a thousand times drifts as a double, never as money.
    Currency total;
    double d = 0;
    for (int i = 0; i < 1000; ++i) {
      // fromDouble(0.1) is exactly 1000 raw, so 1000 additions give exactly 1000000 raw, which
      // equals fromInt(100).
      total += Currency::fromDouble(0.1);
      d += 0.1;
    }
    QCOMPARE(total, Currency::fromInt(100));
    QVERIFY(d != 100.0);
  }

  void fromDoubleRoundsHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("exact") << 12.3456 << qint64(123456);
    // 0.03125 is exact in binary and scales to 312.5 raw units, a tie that goes to the even 312;
    // 0.09375 scales to 937.5 and goes to 938.
    QTest::newRow("binary half to even down") << 0.03125 << qint64(312);
    QTest::newRow("binary half to even up") << 0.09375 << qint64(938);
    QTest::newRow("negative binary half") << -0.03125 << qint64(-312);
    QTest::newRow("2.5 units") << 2.5 << qint64(25000);
    // The double nearest 1.005 lies a hair below it, and scaled by ten thousand it rounds to the
    // nearest unit, 10050, with no tie.
    QTest::newRow("1.005 nearest") << 1.005 << qint64(10050);
    QTest::newRow("just above half") << 0.00005 << qint64(1);  // the double lies above 0.00005
  }
  void fromDoubleRoundsHalfEven() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
  }

  void roundedHalfEven_data() {
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("digits");
    QTest::addColumn<qint64>("expected");
    // rounded(2) works in steps of 100 raw: 10050 is 100.5 steps, a tie that goes to the even 100,
    // giving 10000; 10150 is 101.5 steps and goes to 102.
    QTest::newRow("1.005 -> 1.00") << qint64(10050) << 2 << qint64(10000);
    QTest::newRow("1.015 -> 1.02") << qint64(10150) << 2 << qint64(10200);
    QTest::newRow("-1.015 -> -1.02") << qint64(-10150) << 2 << qint64(-10200);
    QTest::newRow("1.0051 -> 1.01") << qint64(10051) << 2 << qint64(10100);
    QTest::newRow("2.5 -> 2") << qint64(25000) << 0 << qint64(20000);
    QTest::newRow("3.5 -> 4") << qint64(35000) << 0 << qint64(40000);
    QTest::newRow("-2.5 -> -2") << qint64(-25000) << 0 << qint64(-20000);
    QTest::newRow("4 digits unchanged") << qint64(12345) << 4 << qint64(12345);
  }
  void roundedHalfEven() {
    QFETCH(qint64, raw);
    QFETCH(int, digits);
    QFETCH(qint64, expected);
    QCOMPARE(Currency::fromRaw(raw).rounded(digits).raw(), expected);
  }

  void arithmetic() {
    const Currency a = Currency::fromRaw(15000);  // 1.5
    const Currency b = Currency::fromRaw(-2500);  // -0.25
    QCOMPARE((a + b).raw(), 12500);
    QCOMPARE((a - b).raw(), 17500);
    QCOMPARE((a * 3).raw(), 45000);
    // 1.5 × -0.25 = -0.375, which is -3750 raw, so the product of two raw values is scaled back
    // down by ten thousand.
    QCOMPARE((a * b).raw(), -3750);
    // 0.0001 * 0.5 = 0.00005 -> half to even -> 0; 0.0003 * 0.5 -> 0.0002
    QCOMPARE((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0);
    QCOMPARE((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2);
    QVERIFY(b < a);
  }

  void overflowRaises6() {
    QCOMPARE(errorOf([] { (void)(Currency::fromRaw(kMax) + Currency::fromRaw(1)); }), 6);
    QCOMPARE(errorOf([] { (void)(Currency::fromRaw(kMax) * 2); }), 6);
    // 1e15 exceeds the largest amount, about 9.22e14, while 9e14 further down fits and raises
    // nothing.
    QCOMPARE(errorOf([] { Currency::fromDouble(1e15); }), 6);
    QCOMPARE(errorOf([] { Currency::fromDouble(std::nan("")); }), 6);
    // fromInt scales by ten thousand, so kMax/1000 overflows.
    QCOMPARE(errorOf([] { Currency::fromInt(kMax / 1000); }), 6);
    QCOMPARE(errorOf([] { Currency::fromDouble(9e14); }), 0);
  }

  void invariantText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("integer") << "12" << true << qint64(120000);
    QTest::newRow("decimals") << "-1234.5678" << true << qint64(-12345678);
    QTest::newRow("blanks") << "  0.5 " << true << qint64(5000);
    QTest::newRow("fifth digit half even") << "0.00025" << true << qint64(2);
    QTest::newRow("fifth digit half odd") << "0.00035" << true << qint64(4);
    QTest::newRow("beyond half") << "0.000250001" << true << qint64(3);
    QTest::newRow("max") << "922337203685477.5807" << true << qint64(kMax);
    QTest::newRow("too big") << "922337203685477.5808" << false << qint64(0);
    // parseInvariant takes only a point as the decimal separator, so a comma makes the text
    // invalid.
    QTest::newRow("comma") << "1,5" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
  }
  void invariantText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, raw);
    const auto c = Currency::parseInvariant(text);
    QCOMPARE(c.has_value(), valid);
    if (valid) QCOMPARE(c->raw(), raw);
  }

  void textForms() {
    // The invariant form drops trailing zeros, and drops the point too when no fraction remains.
    QCOMPARE(Currency::fromRaw(125000).toInvariantString(), QString("12.5"));
    QCOMPARE(Currency::fromRaw(-30000).toInvariantString(), QString("-3"));
    QCOMPARE(Currency::fromRaw(1).toInvariantString(), QString("0.0001"));
    QCOMPARE(Currency::fromRaw(-1).toInvariantString(), QString("-0.0001"));
    // The smallest raw value prints correctly even though its magnitude has no positive int64.
    QCOMPARE(Currency::fromRaw(std::numeric_limits<std::int64_t>::min()).toInvariantString(), QString("-922337203685477.5808"));
    {
      ScopedRegionalSettings rs(RegionalSettings::argentina());
      // toString uses the region's decimal separator and keeps all four decimals.
      QCOMPARE(Currency::fromRaw(12345678).toString(), QString("1234,5678"));
    }
    {
      ScopedRegionalSettings rs(RegionalSettings::pointDecimal());
      QCOMPARE(Currency::fromRaw(12345678).toString(), QString("1234.5678"));
    }
  }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
