/*
 * Checks the Spanish wording of numbers and amounts. NumeroEnLetras and ImporteEnLetras are run
 * over data rows that pair an input string with the expected phrase. Amount rows also vary whether
 * a currency word is passed and an optional width, where zero means none. Each test installs
 * regional settings first, because which of "," and "." separates the cents depends on the
 * workstation.
 */
#include <QtTest>

#include "platform/runtime/RegionalSettings.h"
#include "printdata/ImporteEnLetras.h"

// Amounts in words, on a "," workstation unless a case says otherwise.
class TestImporteEnLetras : public QObject {
  Q_OBJECT

 private slots:
  // The row name is the input itself. Empty and non-numeric input is expected to read "cero".
  // "1.234" reads as 1234 because "." groups thousands on a "," workstation.
  void numeros_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("letras");
    const QList<QPair<const char*, const char*>> casos = {
        {"0", "cero"},
        {"1", "un"},
        {"15", "quince"},
        {"16", "dieciseis"},
        {"21", "veintiun"},
        {"40", "cuarenta"},
        {"45", "cuarenta y cinco"},
        {"100", "cien"},
        {"101", "ciento un"},
        {"345", "trescientos cuarenta y cinco"},
        {"1000", "mil"},
        {"1001", "mil un"},
        {"2000", "dos mil"},
        {"21000", "veintiun mil"},
        {"100000", "cien mil"},
        {"1000000", "un millón"},
        {"1001000", "un millón mil"},
        {"1999999", "un millón novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"2500000", "dos millones quinientos mil"},
        {"1000000000", "mil millones"},
        {"1001000000", "mil un millones"},
        {"1000000000000", "un billón"},
        {"123456789012345",
         "ciento veintitres billones cuatrocientos cincuenta y seis mil setecientos ochenta y nueve "
         "millones doce mil trescientos cuarenta y cinco"},
        {"-7", "menos siete"},
        {"1.234", "mil doscientos treinta y cuatro"},
        {"abc", "cero"},
        {"", "cero"},
    };
    // The expected phrases hold "ó" (as in "millón"), so both columns are read as UTF-8.
    for (const auto& c : casos) QTest::newRow(c.first) << QString::fromUtf8(c.first) << QString::fromUtf8(c.second);
  }
  void numeros() {
    QFETCH(QString, numero);
    QFETCH(QString, letras);
    // The settings must be in place before the call: under them "1.234" is 1234, not 1.234.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(NumeroEnLetras(numero), letras);
  }

  void importes_data() {
    QTest::addColumn<QString>("importe");
    QTest::addColumn<bool>("conMoneda");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("letras");
    // On a "," workstation "345,5" has cents 50, printed as two digits over 100. The currency text
    // carries its own blanks, so without it the phrase reads "cinco con".
    QTest::newRow("cents") << "345,5" << true << 0 << "trescientos cuarenta y cinco Pesos con 50/100";
    QTest::newRow("no separator") << "345" << true << 0 << "trescientos cuarenta y cinco Pesos con 00/100";
    QTest::newRow("no currency") << "345" << false << 0 << "trescientos cuarenta y cinco con 00/100";
    QTest::newRow("zero whole") << "0,75" << true << 0 << "cero Pesos con 75/100";
    QTest::newRow("negative") << "-5,25" << true << 0 << "menos cinco Pesos con 25/100";
    QTest::newRow("negative below one") << "-0,5" << true << 0 << "menos cero Pesos con 50/100";
    // Cents that are exactly zero drop the "con …/100" part. An amount with no separator at all
    // still prints "con 00/100", as in the row above.
    QTest::newRow("zero cents") << "12,00" << true << 0 << "doce Pesos";
    // Rounding to two decimals first: 12.999 becomes 13.00, whose zero cents leave "trece Pesos".
    QTest::newRow("rounded to the printed cents") << "12,999" << true << 0 << "trece Pesos";
    // 12.345 rounds half to even to 12.34, giving 34/100 rather than 35.
    QTest::newRow("half to even") << "12,345" << true << 0 << "doce Pesos con 34/100";
    QTest::newRow("blanks") << "1 234,56" << true << 0 << "mil doscientos treinta y cuatro Pesos con 56/100";
    QTest::newRow("thousands") << "1.001.000,10" << true << 0 << "un millón mil Pesos con 10/100";
    QTest::newRow("one thousand") << "1000" << true << 0 << "mil Pesos con 00/100";
    QTest::newRow("a trillion") << "1000000000000,01" << true << 0 << "un billón Pesos con 01/100";
    // A width pads the words and currency with blanks before "con".
    QTest::newRow("width") << "5" << true << 20 << "cinco Pesos          con 00/100";
    // A width shorter than the text cuts the whole result to that many characters, so 10 keeps
    // "tresciento" and loses the cents.
    QTest::newRow("width cut") << "345,5" << true << 10 << "tresciento";
  }
  void importes() {
    QFETCH(QString, importe);
    QFETCH(bool, conMoneda);
    QFETCH(int, ancho);
    QFETCH(QString, letras);
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    // A zero width in the data becomes nullopt, so those rows exercise the call with no width.
    const std::optional<qint16> a = ancho ? std::optional<qint16>(qint16(ancho)) : std::nullopt;
    const std::optional<QString> moneda = conMoneda ? std::optional<QString>(QStringLiteral(" Pesos ")) : std::nullopt;
    QCOMPARE(ImporteEnLetras(importe, a, moneda), letras);
    // The cents argument never changes the phrase.
    QCOMPARE(ImporteEnLetras(importe, a, moneda, QStringLiteral("Centavos")), letras);
  }

  // On a "." workstation the point separates the cents and the comma groups thousands.
  void separadorPunto() {
    // With "." as decimal separator, "1,234.56" is 1234 with 56 cents. "345,5" is read with ","
    // grouping thousands, giving 3455 and 00 cents.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::pointDecimal());
    QCOMPARE(ImporteEnLetras(QStringLiteral("1,234.56"), std::nullopt, QStringLiteral("Pesos")),
             QStringLiteral("mil doscientos treinta y cuatro Pesos con 56/100"));
    QCOMPARE(ImporteEnLetras(QStringLiteral("345,5"), std::nullopt, QStringLiteral("Pesos")),
             QStringLiteral("tres mil cuatrocientos cincuenta y cinco Pesos con 00/100"));
  }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestImporteEnLetras)
#include "test_importe_en_letras.moc"
