/*
 * Sets a tool button's raise behaviour and its text and icon arrangement by style number, then the
 * icon size and minimum width that every style shares.
 */
#include "platform/reportlib/ToolbarStyle.h"

namespace reportlib {

void applyToolbarStyle(QToolButton* button, int style) {
  switch (style) {
    case 0:
      button->setAutoRaise(false);
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      break;
    case 2:
      button->setAutoRaise(true);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      break;
    default:
      button->setAutoRaise(true);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      break;
  }
  // Applied after the switch, so every style keeps 24-pixel icons and at least 64 pixels of width.
  button->setIconSize(QSize(24, 24));
  button->setMinimumWidth(64);
}

}  // namespace reportlib
