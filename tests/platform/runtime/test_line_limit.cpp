/*
 * Checks how rt::firstLongLine finds the first line longer than kMaxLineBytes, and how
 * checkLineLengths turns such a line into a VbError numbered 75 whose message names the line and
 * the file.
 */
#include <QtTest>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/LineLimit.h"

class TestLineLimit : public QObject {
  Q_OBJECT
 private slots:
  void firstLongLine_data() {
    const QByteArray max(rt::kMaxLineBytes, 'a');
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("line");
    QTest::newRow("empty") << QByteArray() << qsizetype(0);
    QTest::newRow("exactly the limit, no end") << max << qsizetype(0);
    QTest::newRow("exactly the limit with CR LF") << max + "\r\n" + max + "\r\n" << qsizetype(0);
    QTest::newRow("one byte over") << max + "a" << qsizetype(1);
    QTest::newRow("over on the third line, CR LF counted once") << "x\r\ny\r\n" + max + "b" << qsizetype(3);
    // A CR alone and an LF alone each end a line, so the long line is the third; its two extra
    // bytes push it over.
    QTest::newRow("CR only and LF only ends") << "x\ry\n" + max + "bb\n" << qsizetype(3);
  }
  void firstLongLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, line);
    QCOMPARE(rt::firstLongLine(bytes), line);
  }

  void checkRaisesAClearError() {
    try {
      rt::checkLineLengths("ok\n" + QByteArray(rt::kMaxLineBytes + 1, 'z'), QStringLiteral("/ruta/BASES.TXT"));
      QFAIL("no error");
    } catch (const rt::VbError& e) {
      QCOMPARE(e.record().number, 75);
      QCOMPARE(e.record().description, QStringLiteral("La línea 2 de /ruta/BASES.TXT pasa de 1048576 bytes: no se lee"));
    }
  }
};

QTEST_GUILESS_MAIN(TestLineLimit)
#include "test_line_limit.moc"
