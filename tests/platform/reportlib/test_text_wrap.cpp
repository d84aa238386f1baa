// Line breaking of wrapped texts (nothing lost, every line within its width, explicit breaks kept, a long
// word broken) and the text of the RTF values the print data holds.
#include <QtTest>

#include "platform/reportlib/RtfText.h"
#include "platform/reportlib/TextWrap.h"

class TextWrapTest : public QObject {
  Q_OBJECT

 private slots:
  void linesKeepEveryCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    // -1 accepts any count above one.
    QTest::addColumn<int>("lines");  // -1: more than one, as many as it takes
    QTest::newRow("blank") << QStringLiteral("   ") << 50.0 << 0;
    QTest::newRow("fits") << QStringLiteral("Av. O'Higgins & 25 de Mayo 1543") << 100.0 << 1;
    QTest::newRow("words") << QStringLiteral("Club Atlético y Biblioteca Popular Funes Norte Sociedad Civil") << 30.0 << -1;
    QTest::newRow("explicit breaks") << QStringLiteral("Relevamiento\r\nTablero principal\nPuesta a tierra") << 100.0 << 3;
    // With no space in it, the pieces are compared joined with no separator.
    QTest::newRow("long word") << QString(5000, u'W') << 20.0 << -1;
  }
  void linesKeepEveryCharacter() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(int, lines);
    const QStringList out = reportlib::wrapLines(text, 8, false, width);
    if (lines >= 0) QCOMPARE(out.size(), lines);
    else QVERIFY(out.size() > 1);
    // Expected text: each CRLF or LF becomes one space and the ends are trimmed. The blank row
    // thus expects an empty join from zero lines.
    QString simple = text;
    simple.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    const bool brokenWord = !text.contains(u' ');
    QCOMPARE(out.join(brokenWord ? QString() : QStringLiteral(" ")), simple.trimmed());
    for (const QString& l : out) {
      QVERIFY(!l.isEmpty());
      // Rewrapping a line at the same width must give one line, which shows each line fits. Single
      // characters are exempt because they cannot be split further.
      if (l.size() > 1) QVERIFY2(reportlib::wrapLines(l, 8, false, width).size() == 1, qPrintable(l));
    }
  }

  void rtfValuesAsText_data() {
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("task with its detail") << QStringLiteral("{\\rtf1\\ansi\\deff0 Instalación de tablero\r\n Incluye el 'tablero'")
                                          << QStringLiteral("Instalación de tablero\nIncluye el 'tablero'");
    QTest::newRow("code page and unicode") << QStringLiteral("{\\rtf1\\ansi Almac\\'e9n \\u8364? 10\\par {\\b Sucesores}}")
                                           << QStringLiteral("Almacén € 10\nSucesores");
    QTest::newRow("tables and destinations") << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator Writer;}\\f0 Texto \\{1\\}}")
                                             << QStringLiteral("Texto {1}");
  }
  void rtfValuesAsText() {
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    // The sample must be detected as RTF before its plain text is compared.
    QVERIFY(reportlib::isRtf(rtf));
    QCOMPARE(reportlib::plainTextOfRtf(rtf), text);
  }
};

QTEST_MAIN(TextWrapTest)
#include "test_text_wrap.moc"
