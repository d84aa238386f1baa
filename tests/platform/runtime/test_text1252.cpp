#include <QtTest>

#include "platform/runtime/Text1252.h"

using namespace rt;

class TestText1252 : public QObject {
  Q_OBJECT
 private slots:
  void everyByteRoundTrips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = fromWin1252(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(isWin1252(text));
    QCOMPARE(toWin1252(text), all);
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
    QCOMPARE(toWin1252(text), QByteArray("a???\xF1"));
    QVERIFY(!isWin1252(text));
  }
};

QTEST_GUILESS_MAIN(TestText1252)
#include "test_text1252.moc"
