#pragma once
#include <Qt>

class QKeyEvent;

namespace ui {

// The platform's key codes (KeyDown/KeyUp "KeyCode"), which handlers compare against.
enum VbKey : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyClear = 12,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyMenu = 18,
  vbKeyPause = 19,
  vbKeyCapital = 20,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyPrint = 42,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyHelp = 47,
  vbKey0 = 48,
  vbKey9 = 57,
  vbKeyA = 65,
  vbKeyZ = 90,
  vbKeyNumpad0 = 96,
  vbKeyNumpad9 = 105,
  vbKeyMultiply = 106,
  vbKeyAdd = 107,
  vbKeySeparator = 108,
  vbKeySubtract = 109,
  vbKeyDecimal = 110,
  vbKeyDivide = 111,
  vbKeyF1 = 112,
  vbKeyF2,
  vbKeyF3,
  vbKeyF4,
  vbKeyF5,
  vbKeyF6,
  vbKeyF7,
  vbKeyF8,
  vbKeyF9,
  vbKeyF10,
  vbKeyF11,
  vbKeyF12,
  vbKeyNumlock = 144,
  vbKeyScrollLock = 145,
  vbKeyOemPlus = 187,
  vbKeyOemComma = 188,
  vbKeyOemMinus = 189,
  vbKeyOemPeriod = 190,
};

// Shift argument of the key handlers.
enum VbShift : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Qt key (with the keypad modifier telling the numeric pad apart) -> the platform's key code; 0 when none.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int vbKeyCode(const QKeyEvent* event);
// The platform's key code -> the Qt key (keypad codes give the digit or operator key); Qt::Key_unknown when none.
int qtKeyOf(int vbKeyCode);
// True when the code is a numeric-pad key (the Qt event carries Qt::KeypadModifier).
bool isKeypadCode(int vbKeyCode);
// Modifier state as the handlers' Shift argument.
int vbShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace ui
