/*
 * Translates between Qt key values and the platform's numeric key codes in both directions, and
 * turns Qt modifier flags into the handlers' Shift bitmask. Digits, letters and function keys map
 * by their offset inside contiguous ranges, main-block punctuation goes through a switch, and the
 * remaining keys go through the kFixed pair table, which both directions search front to back. The
 * keypad modifier is the only thing that tells numeric-pad digits and operators apart from their
 * main-block twins.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <array>

namespace ui {
namespace {

// One entry of the two-way table: a platform code and the Qt key it corresponds to.
struct Pair {
  int vb;
  int qt;
};

// Both directions take the first pair whose value matches. The entries from vbKeyMultiply to
// vbKeyDecimal are numeric-pad keys and are treated as pad-only by vbKeyCode.
constexpr std::array<Pair, 30> kFixed = {{
    {vbKeyBack, Qt::Key_Backspace},
    {vbKeyTab, Qt::Key_Tab},
    {vbKeyClear, Qt::Key_Clear},
    {vbKeyReturn, Qt::Key_Return},
    {vbKeyShift, Qt::Key_Shift},
    {vbKeyControl, Qt::Key_Control},
    {vbKeyMenu, Qt::Key_Alt},
    {vbKeyPause, Qt::Key_Pause},
    {vbKeyCapital, Qt::Key_CapsLock},
    {vbKeyEscape, Qt::Key_Escape},
    {vbKeySpace, Qt::Key_Space},
    {vbKeyPageUp, Qt::Key_PageUp},
    {vbKeyPageDown, Qt::Key_PageDown},
    {vbKeyEnd, Qt::Key_End},
    {vbKeyHome, Qt::Key_Home},
    {vbKeyLeft, Qt::Key_Left},
    {vbKeyUp, Qt::Key_Up},
    {vbKeyRight, Qt::Key_Right},
    {vbKeyDown, Qt::Key_Down},
    {vbKeyPrint, Qt::Key_Print},
    {vbKeyInsert, Qt::Key_Insert},
    {vbKeyDelete, Qt::Key_Delete},
    {vbKeyHelp, Qt::Key_Help},
    {vbKeyNumlock, Qt::Key_NumLock},
    {vbKeyScrollLock, Qt::Key_ScrollLock},
    {vbKeyMultiply, Qt::Key_Asterisk},
    {vbKeyAdd, Qt::Key_Plus},
    {vbKeySubtract, Qt::Key_Minus},
    {vbKeyDivide, Qt::Key_Slash},
    {vbKeyDecimal, Qt::Key_Period},
}};

}  // namespace

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey == Qt::Key_Enter) return vbKeyReturn;
  if (qtKey == Qt::Key_Backtab) return vbKeyTab;
  // Example: Qt::Key_7 with the keypad modifier gives vbKeyNumpad0 + 7 = 103; without it, vbKey0 +
  // 7 = 55.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? vbKeyNumpad0 : vbKey0) + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vbKeyA + (qtKey - Qt::Key_A);
  // F1 to F12 are consecutive in both sets. Qt function keys past F12 find no table entry and give
  // 0.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
  if (keypad && qtKey == Qt::Key_Comma) return vbKeyDecimal;  // the pad's decimal key on "," workstations
  // Main-block punctuation returns here, before the table would turn plus, minus or period into
  // pad codes.
  if (!keypad) {
    // Punctuation of the main block has the platform's "OEM" codes.
    switch (qtKey) {
      case Qt::Key_Plus:
      case Qt::Key_Equal: return vbKeyOemPlus;
      case Qt::Key_Comma: return vbKeyOemComma;
      case Qt::Key_Minus: return vbKeyOemMinus;
      case Qt::Key_Period: return vbKeyOemPeriod;
      default: break;
    }
  }
  for (const Pair& p : kFixed) {
    if (p.qt != qtKey) continue;
    // A pad operator reached without the keypad modifier gives 0 rather than a pad code.
    // Main-block Qt::Key_Asterisk or Qt::Key_Slash are examples.
    const bool padOnly = p.vb >= vbKeyMultiply && p.vb <= vbKeyDivide;
    if (padOnly && !keypad) return 0;
    return p.vb;
  }
  return 0;
}

// A null event gives 0.
int vbKeyCode(const QKeyEvent* event) { return event ? vbKeyCode(event->key(), event->modifiers()) : 0; }

int qtKeyOf(int code) {
  if (code >= vbKey0 && code <= vbKey9) return Qt::Key_0 + (code - vbKey0);
  // Pad digits lose their pad identity: vbKeyNumpad3 (99) gives Qt::Key_3, the same as vbKey3. The
  // caller must use isKeypadCode to tell them apart.
  if (code >= vbKeyNumpad0 && code <= vbKeyNumpad9) return Qt::Key_0 + (code - vbKeyNumpad0);
  if (code >= vbKeyA && code <= vbKeyZ) return Qt::Key_A + (code - vbKeyA);
  if (code >= vbKeyF1 && code <= vbKeyF12) return Qt::Key_F1 + (code - vbKeyF1);
  switch (code) {
    case vbKeyOemPlus: return Qt::Key_Plus;
    case vbKeyOemComma: return Qt::Key_Comma;
    case vbKeyOemMinus: return Qt::Key_Minus;
    case vbKeyOemPeriod: return Qt::Key_Period;
    default: break;
  }
  // Pad operators come back as their plain Qt keys, for example vbKeyAdd gives Qt::Key_Plus. A
  // code in no range and no table entry, such as vbKeySeparator, gives Qt::Key_unknown.
  for (const Pair& p : kFixed)
    if (p.vb == code) return p.qt;
  return Qt::Key_unknown;
}

// Covers 96 to 111: the ten pad digits and every pad operator, including vbKeySeparator and
// vbKeyDecimal.
bool isKeypadCode(int code) { return code >= vbKeyNumpad0 && code <= vbKeyDivide; }

// Only Shift, Control and Alt are reported; any other modifier flag is dropped. Example: Shift+Alt
// gives 1 | 4 = 5.
int vbShiftState(Qt::KeyboardModifiers modifiers) {
  int s = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) s |= vbShiftMask;
  if (modifiers.testFlag(Qt::ControlModifier)) s |= vbCtrlMask;
  if (modifiers.testFlag(Qt::AltModifier)) s |= vbAltMask;
  return s;
}

}  // namespace ui
