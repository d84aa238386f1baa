#pragma once
#include <QObject>

namespace ui {

// While it lives, the user's input to every window of the program (keys, clicks, the wheel, a close request
// from the window manager) is dropped, not kept for later: a long step that lets window events run (through
// rt::DoEvents) keeps its windows painted without acting on keys and clicks meant for a window that is busy.
// Its end first drops the input that arrived while the step held the thread.
class InputBlocker : public QObject {
 public:
  InputBlocker();
  ~InputBlocker() override;
  InputBlocker(const InputBlocker&) = delete;
  InputBlocker& operator=(const InputBlocker&) = delete;

  // Whether `event` is user input (a close request only when it comes from the window system).
  static bool isUserInput(const QEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
