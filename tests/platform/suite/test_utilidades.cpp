/*
 * Table-driven QtTest cases for the gUtil() text helpers: currency and integer parsing under a
 * region's decimal separator, padding and cleaning of fixed-width fields, path splitting, date
 * formulas and the error prompt. The data functions feed their paired test slots row by row, and
 * each of those applies the row's regional settings before calling the helper. Failures are
 * checked through errorOf, which returns the error number the call raised.
 */
#include <QtTest>

#include "platform/runtime/support/RegionFixture.h"
#include "platform/suite/Utilidades.h"
#include "support/TestSupport.h"

namespace {
using testsupport::errorOf;
}  // namespace

class TestUtilidades : public QObject {
  Q_OBJECT
 private slots:
  void textoAMoneda_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    // Expected values are scaled by 10^4, so 1234,5 becomes 12345000 and the last unit is 0.0001.
    QTest::addColumn<qint64>("raw");  // currency x 10^4
    // "," workstation
    QTest::newRow("ar decimal comma") << "ar"
                                      << "1234,5" << 12345000LL;
    // With a comma workstation, points group thousands: 1.234.567,89 is 1234567.89, or 12345678900
    // raw.
    QTest::newRow("ar grouped") << "ar"
                                << "1.234.567,89" << 12345678900LL;
    // A single point followed by exactly three digits counts as grouping, so 1.234 is 1234 rather
    // than 1.234.
    QTest::newRow("ar lone group is thousands") << "ar"
                                                << "1.234" << 12340000LL;
    QTest::newRow("ar lone point with other than 3 digits is decimal") << "ar"
                                                                       << "1234.5" << 12345000LL;
    // Leading blanks, the currency symbol and the sign are skipped before the digits: -12.50 gives
    // -125000.
    QTest::newRow("ar symbol, sign and blanks") << "ar"
                                                << "  $ -12,50 " << -125000LL;
    // Parsing stops at the first character that cannot continue the number, and the text read so
    // far is kept.
    QTest::newRow("ar leading number only") << "ar"
                                            << "12,5abc" << 125000LL;
    // 0,00005 is half of one raw unit; ties go to the even neighbour, 0, while 0,00015 (1.5 units)
    // goes up to 2.
    QTest::newRow("ar fifth decimal half to even, down") << "ar"
                                                         << "0,00005" << 0LL;
    QTest::newRow("ar fifth decimal half to even, up") << "ar"
                                                       << "0,00015" << 2LL;
    // 0.51 of a unit is past the tie and rounds up to 1.
    QTest::newRow("ar beyond half rounds up") << "ar"
                                              << "0,000051" << 1LL;
    QTest::newRow("ar empty") << "ar"
                              << "" << 0LL;
    QTest::newRow("ar no number") << "ar"
                                  << "abc" << 0LL;
    // A second comma ends the number, so only 1,2 is read.
    QTest::newRow("ar second decimal separator stops") << "ar"
                                                       << "1,2,3" << 12000LL;
    // 1.42e-14 is far below half a unit and rounds to 0.
    QTest::newRow("ar rounding residue with exponent is 0") << "ar"
                                                            << "1,4210854715202E-14" << 0LL;
    QTest::newRow("ar negative exponent") << "ar"
                                          << "-1,5e-1" << -1500LL;
    QTest::newRow("ar positive exponent") << "ar"
                                          << "2,5E+2" << 2500000LL;
    // An E with no exponent digits is not consumed, so the value stays 1.
    QTest::newRow("ar E without digits stops") << "ar"
                                               << "1E" << 10000LL;
    QTest::newRow("ar word after number") << "ar"
                                          << "1Euro" << 10000LL;
    QTest::newRow("pt exponent") << "pt"
                                 << "1.5E3" << 15000000LL;
    // D works as an exponent mark: 12345e-8 is 0.00012345, which is 1.2345 units and rounds to 1.
    QTest::newRow("pt D exponent, fifth decimal rounds") << "pt"
                                                         << "12345D-8" << 1LL;
    // "." workstation
    QTest::newRow("pt decimal point") << "pt"
                                      << "1234.5" << 12345000LL;
    QTest::newRow("pt grouped") << "pt"
                                << "1,234,567.89" << 12345678900LL;
    QTest::newRow("pt lone comma with other than 3 digits is decimal") << "pt"
                                                                       << "1234,5" << 12345000LL;
    QTest::newRow("pt lone comma thousands") << "pt"
                                             << "1,234" << 12340000LL;
    // This keeps a scaled result close to the qint64 limit without overflowing.
    QTest::newRow("pt largest amount") << "pt"
                                       << "922337203685476.5807" << 9223372036854765807LL;
  }
  void textoAMoneda() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    rt::ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(gUtil().TextoAMoneda(text).raw(), raw);
  }

  // Error 6 is raised when a result is too large; an exponent that drives the value toward zero
  // gives 0 instead.
  void numbersBeyondTheRangeRaiseOverflow() {
    QCOMPARE(errorOf([] { gUtil().TextoAMoneda("9999999999999999"); }), 6);
    QCOMPARE(errorOf([] { gUtil().TextoAMoneda("922337203685477"); }), 6);
    QCOMPARE(errorOf([] { gUtil().TextoAMoneda("1E999999999"); }), 6);
    QCOMPARE(gUtil().TextoAMoneda("5E-999999999").raw(), 0);
    // 3000000000 is above the 32-bit signed range that the integer parser accepts.
    QCOMPARE(errorOf([] { gUtil().TextoAEntero("3000000000"); }), 6);
  }

  void textoAEntero() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(gUtil().TextoAEntero("12"), 12);
    // Integer conversion rounds ties to even: 2,5 gives 2 and 3,5 gives 4.
    QCOMPARE(gUtil().TextoAEntero("2,5"), 2);
    QCOMPARE(gUtil().TextoAEntero("3,5"), 4);
    QCOMPARE(gUtil().TextoAEntero("-7 items"), -7);
    QCOMPARE(gUtil().TextoAEntero(""), 0);
  }

  void textoNoNulo() {
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    // Both the null value and the default-constructed value give an empty string.
    QCOMPARE(gUtil().TextoNoNulo(rt::Value::null()), QString());
    QCOMPARE(gUtil().TextoNoNulo(rt::Value()), QString());
    // Numbers are formatted with the active region's decimal comma, and text keeps its blanks.
    QCOMPARE(gUtil().TextoNoNulo(rt::Value(2.5)), QStringLiteral("2,5"));
    QCOMPARE(gUtil().TextoNoNulo(rt::Value("  x ")), QStringLiteral("  x "));
  }

  void replacing() {
    QString text = QStringLiteral("a|b|c");
    // With no replacement given, the character is removed, and the argument is changed in place as
    // well as returned.
    QCOMPARE(gUtil().ReemplazaCaracter(text, "|"), QStringLiteral("abc"));
    QCOMPARE(text, QStringLiteral("abc"));  // the caller's text changes too
    QString field = QStringLiteral("AB") + QChar(0) + QStringLiteral("  ");
    // A NUL inside a field can be swapped for character 255 while the trailing blanks stay.
    gUtil().ReemplazaCaracter(field, QString(QChar(0)), QString(QChar(255)));
    QCOMPARE(field, QStringLiteral("AB") + QChar(255) + QStringLiteral("  "));
    QCOMPARE(gUtil().Reemplaza("1,5", ",", "."), QStringLiteral("1.5"));
    QCOMPARE(gUtil().ReemplazaTexto("V_A V_A", "V_A", "V_B"), QStringLiteral("V_B V_B"));
    // An empty search string leaves the text unchanged.
    QCOMPARE(gUtil().Reemplaza("abc", "", "x"), QStringLiteral("abc"));
  }

  void widths() {
    // RellenaDerecha pads with blanks or cuts to exactly the given width, and width 0 gives an
    // empty string.
    QCOMPARE(gUtil().RellenaDerecha("abc", 5), QStringLiteral("abc  "));
    QCOMPARE(gUtil().RellenaDerecha("abcdef", 4), QStringLiteral("abcd"));
    QCOMPARE(gUtil().RellenaDerecha("abc", 0), QString());
    QCOMPARE(gUtil().AnchoFijo("FC", 4), QStringLiteral("FC  "));
    // AnchoFijo cuts to the width, so this 30-character code keeps its first 25.
    QCOMPARE(gUtil().AnchoFijo("ART-0001-LARGO-DEMASIADO-EXTRA", 25), QStringLiteral("ART-0001-LARGO-DEMASIADO-"));
    // With no width, AnchoFijo trims blanks on both ends.
    QCOMPARE(gUtil().AnchoFijo("  FC  "), QStringLiteral("FC"));
    QCOMPARE(gUtil().RellenaIzquierda("12.50", 9), QStringLiteral("    12.50"));
    // Left padding never shortens text that is already longer than the width.
    QCOMPARE(gUtil().RellenaIzquierda("123456.00", 7), QStringLiteral("123456.00"));  // never cut
  }

  void cleaning() {
    // Control characters are dropped, except CR, LF and tab.
    QCOMPARE(gUtil().LimpiaTexto(QStringLiteral("Hola\r\n\tmundo\x01\x1b"
                                                " ")),
             QStringLiteral("Hola\r\n\tmundo "));
    QCOMPARE(gUtil().LimpiaTexto(QString()), QString());
    // LimpiaBuffer ends the text at the first NUL, drops control characters and trims trailing
    // blanks only; leading blanks stay.
    QCOMPARE(gUtil().LimpiaBuffer(QStringLiteral("COCINA    ")), QStringLiteral("COCINA"));
    QCOMPARE(gUtil().LimpiaBuffer(QStringLiteral("BAR") + QChar(0) + QStringLiteral("basura   ")), QStringLiteral("BAR"));
    QCOMPARE(gUtil().LimpiaBuffer(QStringLiteral("  A\x02"
                                                 "B  ")),
             QStringLiteral("  AB"));
  }

  void lists() {
    const QStringList tipos{QStringLiteral("RMC"), QStringLiteral("OC"), QStringLiteral("FCC")};
    // Matching ignores case but needs the whole item, so FC does not match FCC.
    QVERIFY(gUtil().EstaEnLista(QStringLiteral("fcc"), tipos));
    QVERIFY(!gUtil().EstaEnLista(QStringLiteral("FC"), tipos));
    QVERIFY(!gUtil().EstaEnLista(QString(), {}));
  }

  void separaRuta_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("extension");
    // The folder keeps its trailing separator, and a dot inside a folder name is not taken as the
    // extension.
    QTest::newRow("unix") << "/tmp/a.b/foto.JPG"
                          << "/tmp/a.b/"
                          << "foto"
                          << "JPG";
    QTest::newRow("windows") << "C:\\Fotos\\logo.png"
                             << "C:\\Fotos\\"
                             << "logo"
                             << "png";
    QTest::newRow("no extension") << "/tmp/a.b/LEEME"
                                  << "/tmp/a.b/"
                                  << "LEEME"
                                  << "";
    // A leading dot does not start an extension, and only the last dot splits off the extension.
    QTest::newRow("hidden file") << ".perfil"
                                 << ""
                                 << ".perfil"
                                 << "";
    QTest::newRow("two dots") << "informe.tar.gz"
                              << ""
                              << "informe.tar"
                              << "gz";
  }
  void separaRuta() {
    QFETCH(QString, ruta);
    const auto p = gUtil().SeparaRuta(ruta);
    QTEST(p.Carpeta, "carpeta");
    QTEST(p.Nombre, "nombre");
    QTEST(p.Extension, "extension");
  }

  void words() {
    QCOMPARE(gUtil().CuentaPalabras(""), 0);
    QCOMPARE(gUtil().CuentaPalabras("   "), 0);
    // Runs of blanks, tabs and CR/LF each count as a single separator.
    QCOMPARE(gUtil().CuentaPalabras("select  a\tfrom\r\nt "), 4);
  }

  void agregaBarra() {
    // A slash is added only when one is missing, and empty input stays empty.
    QCOMPARE(gUtil().AgregaBarra("/tmp/x"), QStringLiteral("/tmp/x/"));
    QCOMPARE(gUtil().AgregaBarra("/tmp/x/"), QStringLiteral("/tmp/x/"));
    QCOMPARE(gUtil().AgregaBarra("/"), QStringLiteral("/"));
    QCOMPARE(gUtil().AgregaBarra(""), QString());
  }

  void fechaFormula_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Day/month order follows the region: the same date is written 05/03 in ar and 03/05 in pt.
    QTest::newRow("ar day first") << "ar"
                                  << "05/03/2024"
                                  << "Date(2024,03,05)";
    QTest::newRow("pt month first") << "pt"
                                    << "03/05/2024"
                                    << "Date(2024,03,05)";
    // ISO dates parse under any region, and a time part is dropped.
    QTest::newRow("ISO in any region") << "ar"
                                       << "2024-12-31"
                                       << "Date(2024,12,31)";
    QTest::newRow("with time") << "ar"
                               << "31/12/2024 10:20:30"
                               << "Date(2024,12,31)";
  }
  void fechaFormula() {
    QFETCH(QString, region);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    rt::ScopedRegionalSettings rs(regionNamed(region));
    QCOMPARE(gUtil().FechaFormula(text), expected);
  }

  // Error 13 is raised for empty text, an impossible date, and text that is not a date, so such
  // text never reaches the formula.
  void fechaFormulaOfNoDateRaisesTypeMismatch() {
    QCOMPARE(errorOf([] { gUtil().FechaFormula(""); }), 13);
    QCOMPARE(errorOf([] { gUtil().FechaFormula("31/02/2024"); }), 13);
    QCOMPARE(errorOf([] { gUtil().FechaFormula("') or 1=1"); }), 13);
  }

  void muestraErrorAsksThePromptAndReturnsTheButton() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // The scripted prompt answers vbIgnore; both the return value and the out parameter report it
    // as 5.
    prompt.answer(rt::vbIgnore);
    int button = 0;
    const int answer = gUtil().MuestraError(rt::ErrorRecord{3709, "Conexion perdida", "Zentora"}, 18, QString(), &button);
    QCOMPARE(answer, 5);
    QCOMPARE(button, 5);
    QCOMPARE(prompt.shown.size(), 1);
    // The message shown contains the error number and its description, and the style argument 18
    // reaches the prompt unchanged.
    QVERIFY(prompt.shown[0].text.contains("3709"));
    QVERIFY(prompt.shown[0].text.contains("Conexion perdida"));
    QCOMPARE(prompt.shown[0].style, 18);
  }
};

// Runs the test class with a QCoreApplication and no GUI application.
QTEST_GUILESS_MAIN(TestUtilidades)
#include "test_utilidades.moc"
