/*
 * Checks that RegionalSettings::fromLocale reads separators, a four-digit-year short date,
 * currency digits and the true text from a QLocale, with the C locale giving the Argentine
 * settings. It also checks that ScopedRegionalSettings makes its settings current for its scope
 * and restores the previous ones on leaving, even when nested.
 */
#include <QLocale>
#include <QtTest>

#include "platform/runtime/RegionalSettings.h"

using namespace rt;

class TestRegional : public QObject {
  Q_OBJECT
 private slots:
  void fromLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<int>("currencyDigits");
    QTest::addColumn<QString>("trueText");
    // Qt's short formats have two-digit years; the program always writes four.
    QTest::newRow("es_AR") << "es_AR"
                           << ","
                           << "."
                           << "dd/MM/yyyy" << 2 << "Verdadero";
    QTest::newRow("en_US") << "en_US"
                           << "."
                           << ","
                           << "MM/dd/yyyy" << 2 << "True";
    QTest::newRow("de_DE") << "de_DE"
                           << ","
                           << "."
                           << "dd.MM.yyyy" << 2 << "True";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "."
                           << ","
                           << "yyyy/MM/dd" << 0 << "True";
    QTest::newRow("C is Argentine") << "C"
                                    << ","
                                    << "."
                                    << "dd/MM/yyyy" << 2 << "Verdadero";
  }
  void fromLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(QString, shortDate);
    QFETCH(int, currencyDigits);
    QFETCH(QString, trueText);
    const RegionalSettings rs = RegionalSettings::fromLocale(QLocale(locale));
    QCOMPARE(QString(rs.decimalSeparator), decimal);
    QCOMPARE(QString(rs.thousandsSeparator), thousands);
    QCOMPARE(rs.shortDateFormat, shortDate);
    QCOMPARE(rs.currencyDigits, currencyDigits);
    QCOMPARE(rs.trueText, trueText);
    // The date separator is at index 2, or at index 4 when the format starts with the year:
    // yyyy/MM/dd gives '/', dd.MM.yyyy gives '.'.
    QCOMPARE(rs.dateSeparator(), shortDate.at(2).isLetter() ? shortDate.at(4) : shortDate.at(2));
    QCOMPARE(rs.timeSeparator(), QChar(':'));
  }

  void scopedSettingsRestore() {
    QCOMPARE(RegionalSettings::current().decimalSeparator, QChar(','));  // the default workstation
    {
      ScopedRegionalSettings outer(RegionalSettings::pointDecimal());
      QCOMPARE(RegionalSettings::current().decimalSeparator, QChar('.'));
      {
        ScopedRegionalSettings inner(RegionalSettings::argentina());
        QCOMPARE(RegionalSettings::current().decimalSeparator, QChar(','));
      }
      // After inner ends, outer's point-decimal settings are current again, with their month-first
      // date order.
      QCOMPARE(RegionalSettings::current().shortDateFormat, QString("MM/dd/yyyy"));
    }
    // Leaving outer brings back the starting day-first date format.
    QCOMPARE(RegionalSettings::current().shortDateFormat, QString("dd/MM/yyyy"));
  }
};

QTEST_GUILESS_MAIN(TestRegional)
#include "test_regional.moc"
