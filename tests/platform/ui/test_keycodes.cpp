/*
 * These tests cover the mapping between Qt keys and VB-style key codes. vbKeyCode works from a key
 * plus modifiers or from a QKeyEvent, qtKeyOf and isKeypadCode map back, and vbShiftState turns
 * modifiers into a mask. The keypad is told apart only by Qt::KeypadModifier, so one Qt key can
 * give two codes: 7 gives 55 on the main keys and 103 on the pad, and plus gives 187 and 107.
 */
#include <QKeyEvent>
#include <QtTest>

#include "platform/ui/KeyCodes.h"

using namespace ui;

class TestKeyCodes : public QObject {
  Q_OBJECT
 private slots:
  // Keys with no VB code map to 0, as the Key_Launch0 row checks.
  void qtToVb_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("vb");
    QTest::newRow("return") << int(Qt::Key_Return) << false << 13;
    QTest::newRow("pad enter") << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << false << 27;
    QTest::newRow("tab") << int(Qt::Key_Tab) << false << 9;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << false << 9;
    QTest::newRow("F2") << int(Qt::Key_F2) << false << 113;
    QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
    QTest::newRow("insert") << int(Qt::Key_Insert) << false << 45;
    QTest::newRow("delete") << int(Qt::Key_Delete) << false << 46;
    QTest::newRow("down") << int(Qt::Key_Down) << false << 40;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << false << 33;
    QTest::newRow("digit") << int(Qt::Key_7) << false << 55;
    QTest::newRow("pad digit") << int(Qt::Key_7) << true << 103;
    QTest::newRow("letter") << int(Qt::Key_Q) << false << 81;
    QTest::newRow("pad plus") << int(Qt::Key_Plus) << true << 107;
    QTest::newRow("main plus") << int(Qt::Key_Plus) << false << 187;
    QTest::newRow("pad minus") << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("main minus") << int(Qt::Key_Minus) << false << 189;
    QTest::newRow("pad decimal point") << int(Qt::Key_Period) << true << 110;
    QTest::newRow("pad decimal comma") << int(Qt::Key_Comma) << true << 110;
    // 0 doubles as "no code", which is why the reverse checks below skip it.
    QTest::newRow("unknown") << int(Qt::Key_Launch0) << false << 0;
  }
  void qtToVb() {
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, vb);
    const Qt::KeyboardModifiers mods = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    QCOMPARE(vbKeyCode(qtKey, mods), vb);
    // The event also carries Shift, to check that Shift never changes the code a key maps to.
    QKeyEvent event(QEvent::KeyPress, qtKey, mods | Qt::ShiftModifier);
    QCOMPARE(vbKeyCode(&event), vb);
    // The reverse mapping is only checked where it is one to one. Enter shares 13 with Return,
    // Backtab shares 9 with Tab, and pad comma shares 110 with pad period, so none of them can
    // come back from qtKeyOf.
    if (vb != 0 && qtKey != Qt::Key_Enter && qtKey != Qt::Key_Backtab && qtKey != Qt::Key_Comma) {
      QCOMPARE(qtKeyOf(vb), qtKey);
      // A code counts as a keypad code exactly when its row used the keypad modifier: 103 and 107
      // do, 55 and 187 do not.
      QCOMPARE(isKeypadCode(vb), keypad && qtKey != Qt::Key_Enter);
    }
  }

  void shiftState() {
    QCOMPARE(vbShiftState(Qt::NoModifier), 0);
    QCOMPARE(vbShiftState(Qt::ShiftModifier), 1);
    // Control with Alt gives 6.
    QCOMPARE(vbShiftState(Qt::ControlModifier | Qt::AltModifier), 6);
    // The keypad flag adds nothing to the mask: Shift with keypad is still 1.
    QCOMPARE(vbShiftState(Qt::ShiftModifier | Qt::KeypadModifier), 1);
  }
};

QTEST_GUILESS_MAIN(TestKeyCodes)
#include "test_keycodes.moc"
