/*
 * Checks the Windows-1252 conversions. Every byte round-trips through fromWin1252 and toWin1252,
 * named code points map both ways, and characters with no byte become '?'. looksLikeUtf8 decides
 * whether fromWin1252OrUtf8 reads the bytes as UTF-8 or as Windows-1252.
 */
#include <QtTest>

#include "platform/runtime/Text1252.h"

using namespace rt;

class TestText1252 : public QObject {
  Q_OBJECT
 private slots:
  void everyByteRoundTrips() {
    QByteArray all;
    // All 256 bytes, including the five with no Windows-1252 character, must come back unchanged,
    // each as exactly one QChar.
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = fromWin1252(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(isWin1252(text));
    QCOMPARE(toWin1252(text), all);
  }

  // Another tool wrote the shared file as UTF-8: that is recognised; Windows-1252 text stays itself.
  void utf8IsRecognised_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII only") << QByteArray("EMPRESA,base") << false << QStringLiteral("EMPRESA,base");
    QTest::newRow("1252 n tilde") << QByteArray(
                                         "Campa\xF1"
                                         "a")
                                  << false << QStringLiteral("Campaña");
    QTest::newRow("1252 accents in a row") << QByteArray("\xC1\xC9\xCD") << false << QStringLiteral("ÁÉÍ");
    // Being well-formed UTF-8 is not enough: looksLikeUtf8 returns false here and the two bytes
    // are read as two Windows-1252 letters.
    QTest::newRow("1252 that is valid UTF-8, letters only") << QByteArray("\xC3\x8A") << false << QStringLiteral("ÃŠ");
    QTest::newRow("UTF-8 n tilde") << QByteArray(
                                          "Campa\xC3\xB1"
                                          "a")
                                   << true << QStringLiteral("Campaña");
    QTest::newRow("UTF-8 euro") << QByteArray("\xE2\x82\xAC 5") << true << QStringLiteral("€ 5");
    // A lead byte whose continuation is missing is not UTF-8, so the last byte is read as one
    // Windows-1252 character.
    QTest::newRow("UTF-8 cut short") << QByteArray("Campa\xC3") << false << QStringLiteral("CampaÃ");
    // An overlong encoding is rejected as UTF-8; the expected text is built with fromWin1252
    // itself.
    QTest::newRow("overlong") << QByteArray("\xE0\x80\xAF") << false << fromWin1252("\xE0\x80\xAF");
  }
  void utf8IsRecognised() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    QCOMPARE(looksLikeUtf8(bytes), utf8);
    QCOMPARE(fromWin1252OrUtf8(bytes), text);
  }

  void knownCharacters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("trademark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("n tilde") << 0xF1 << 0x00F1;
    QTest::newRow("degree") << 0xB0 << 0x00B0;
    // Bytes with no Windows-1252 character map to the code point of the same value, and back.
    QTest::newRow("undefined 81") << 0x81 << 0x0081;
    QTest::newRow("undefined 8D") << 0x8D << 0x008D;
    QTest::newRow("undefined 8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 90") << 0x90 << 0x0090;
    QTest::newRow("undefined 9D") << 0x9D << 0x009D;
  }
  void knownCharacters() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(fromWin1252(QByteArray(1, char(byte))), QString(QChar(unicode)));
    QCOMPARE(toWin1252(QString(QChar(unicode))), QByteArray(1, char(byte)));
  }

  void unmappableBecomesQuestionMark() {
    // U+0080 has no byte (0x80 is the euro); a character outside the BMP is one "?", not two.
    const QString text = QStringLiteral("a") + QChar(0x0080) + QStringLiteral("Ω") + QString::fromUcs4(U"\U0001F600") + "ñ";
    // U+0080, the omega and the emoji each give one '?', while ñ keeps its single byte.
    QCOMPARE(toWin1252(text), QByteArray("a???\xF1"));
    QVERIFY(!isWin1252(text));
  }
};

QTEST_GUILESS_MAIN(TestText1252)
#include "test_text1252.moc"
