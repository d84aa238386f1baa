#pragma once
#include <QStringList>

#include "platform/runtime/Prompt.h"

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace ui {

// Message and input boxes as windows: the buttons, icon and default button of the style, Spanish button
// texts, the pressed button returned as the platform's answer code (1-7).
class QtPrompt : public rt::Prompt {
 public:
  int msgBox(const QString& text, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultText) override;

  // The box msgBox would show, not yet run (the answer of a button is kept in its "vbAnswer" property).
  static QMessageBox* createMessageBox(const QString& text, int style, const QString& title, QWidget* parent);
  // The answer code of a pressed button of such a box (vbCancel when none).
  static int answerOf(const QAbstractButton* button);
};

// Makes the program's message boxes windows (rt::prompt() then answers through a QtPrompt).
void installQtPrompt();

// Title used when a box has none: the application's name.
QString defaultPromptTitle();

}  // namespace ui
