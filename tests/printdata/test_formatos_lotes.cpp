/*
 * Tests three helpers, each fed from a table of cases. Cuta_Series_Y_Lotes splits a bar-separated
 * list into trimmed elements. Cuenta_Series_Lotes keeps the batches whose paired quantity is
 * positive. FormateaNumeroAS400 writes numbers as fixed-width digit strings. The lot and number
 * cases run under scoped regional settings, because quantities and values are read in the
 * workstation's decimal form. The out-of-range case swaps the operator dialog for a scripted one
 * and checks both answers it can give.
 */
#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegionalSettings.h"
#include "printdata/FormateaNumeroAS400.h"
#include "printdata/ListasLotes.h"

// Batch lists of voucher lines and the fixed-width numbers of the QR data.
class TestFormatosLotes : public QObject {
  Q_OBJECT

 private slots:
  void elementos_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QStringList>("elementos");
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("one") << "  L1  " << QStringList{"L1", ""};
    QTest::newRow("bars around, two in a row") << "|A||B|" << QStringList{"A", "", "B", ""};
    QTest::newRow("blanks around elements") << "L1 | L2|L3" << QStringList{"L1", "L2", "L3", ""};
  }
  void elementos() {
    QFETCH(QString, lista);
    QFETCH(QStringList, elementos);
    // The list starts with junk, so the check proves the call replaces the list rather than
    // appending to it. Every result ends with one empty element, and an empty input gives just
    // that element.
    QStringList r{"basura"};
    Cuenta_Series_Y_Lotes(lista, r);
    QCOMPARE(r, elementos);
  }

  // Batches pair with quantities by position, and each kept batch is followed by a space. A batch
  // with no quantity, a quantity of zero or less, or a quantity that is not a number is left out.
  void lotes_data() {
    QTest::addColumn<QString>("lotes");
    QTest::addColumn<QString>("cantidades");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("positive ones") << "L1|L2|L3"
                                   << "1|0|2"
                                   << "L1 L3 ";
    QTest::newRow("no quantities") << "L1|L2"
                                   << ""
                                   << "";
    QTest::newRow("more batches than quantities") << "L1|L2|L3"
                                                  << "1|1"
                                                  << "L1 L2 ";
    // Under Argentine settings "1,5" reads as one and a half, which is positive. The trailing 0xFF
    // character is removed from "L1" before it is written.
    QTest::newRow("0xFF marks dropped") << QString("L1\u00FF|L2") << "1,5|1"
                                        << "L1 L2 ";
    QTest::newRow("negative and text") << "L1|L2"
                                       << "-1|x"
                                       << "";
  }
  void lotes() {
    QFETCH(QString, lotes);
    QFETCH(QString, cantidades);
    QFETCH(QString, resultado);
    // The decimal comma must be set here, or "1,5" would not read as a number.
    rt::ScopedRegionalSettings rs(rt::RegionalSettings::argentina());
    QCOMPARE(Cuenta_Series_Lotes(lotes, cantidades), resultado);
  }

  // A quantity beyond the currency range is a run-time error: the operator's Ignore goes on with the next
  // batch, Abort leaves with what was gathered.
  void cantidadFueraDeRango() {
    // The error path runs with the program folder in a temporary directory, which is unset again
    // at the end of the test.
    QTemporaryDir dir;
    qputenv("ZEN_APP_DIR", QFile::encodeName(dir.path()));
    rt::ScriptedPrompt p;
    rt::ScopedPrompt sp(p);
    p.answer(rt::vbIgnore);
    // With Ignore, L2's quantity is skipped and L3 is still counted, which gives "L1 L3 ".
    QCOMPARE(Cuenta_Series_Lotes(QStringLiteral("L1|L2|L3"), QStringLiteral("1|99999999999999999999|1")), QStringLiteral("L1 L3 "));
    p.answer(rt::vbAbort);
    // With Abort, the call returns what it had gathered before the failing quantity, which is only
    // "L1 ".
    QCOMPARE(Cuenta_Series_Lotes(QStringLiteral("L1|L2|L3"), QStringLiteral("1|99999999999999999999|1")), QStringLiteral("L1 "));
    // One dialog per call, and its title names the function that raised it.
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(p.shown[0].title.contains(QStringLiteral("Cuenta_Series_Lotes")));
    qunsetenv("ZEN_APP_DIR");
  }

  // The integer part is zero-padded to `enteros` digits, then the first `decimales` decimals
  // follow, padded with zeros. For example, "1210,5" with 13 and 2 gives nine zeros, "1210" and
  // then "50".
  void as400_data() {
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("enteros");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("amount") << true << "1210,5" << 13 << 2
                            << "0000000001210"
                               "50";
    QTest::newRow("whole") << true << "1210" << 13 << 2
                           << "0000000001210"
                              "00";
    QTest::newRow("rate") << true << "65" << 13 << 6
                          << "0000000000065"
                             "000000";
    // Extra decimals are cut, not rounded: 1.2399 gives "23", not "24".
    QTest::newRow("decimals cut") << true << "1,2399" << 13 << 2
                                  << "0000000000001"
                                     "23";
    // The minus sign goes before the full zero-padded integer width, so it adds one character.
    QTest::newRow("negative") << true << "-12,5" << 13 << 2
                              << "-0000000000012"
                                 "50";
    // An integer part wider than `enteros` is written whole, not cut.
    QTest::newRow("longer than the width") << true << "123456" << 3 << 0 << "123456";
    QTest::newRow("point workstation") << false << "1210.5" << 13 << 2
                                       << "0000000001210"
                                          "50";
  }
  void as400() {
    QFETCH(bool, coma);
    QFETCH(QString, valor);
    QFETCH(int, enteros);
    QFETCH(int, decimales);
    QFETCH(QString, resultado);
    // The last case shows that a '.' workstation reading "1210.5" gives the same digits as a ','
    // workstation reading "1210,5".
    rt::ScopedRegionalSettings rs(coma ? rt::RegionalSettings::argentina() : rt::RegionalSettings::pointDecimal());
    QCOMPARE(FormateaNumeroAS400(valor, enteros, decimales), resultado);
  }
};

QTEST_GUILESS_MAIN(TestFormatosLotes)
#include "test_formatos_lotes.moc"
