#pragma once
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include <xcb/xcb.h>

class QWidget;

namespace ui {

// The X11 half of TypeAhead. A key typed at a window that a modal window blocks is dropped by Qt before any
// Qt event exists, so this holds the windows' key events as the X server sent them and sends them again,
// addressed to the new window, once it has the keyboard. Keys typed after that and before the last one
// sent comes back are sent behind them, so that the order holds. Another new window (a message box) has the
// keyboard before it is on the screen: the keys typed at it until it is are held with the others, and only
// those typed once it shows are its own.
class X11KeyHold : public QAbstractNativeEventFilter {
 public:
  // Holds the keys typed at `earlier`, and at the window `isTarget` accepts until it is released (the X
  // server sends them there from its activation, which Qt acts on after it has read them); nullptr when the
  // program does not run on X11.
  static std::unique_ptr<X11KeyHold> start(const QList<QPointer<QWidget>>& earlier, std::function<bool(const QWidget*)> isTarget);
  ~X11KeyHold() override;
  X11KeyHold(const X11KeyHold&) = delete;
  X11KeyHold& operator=(const X11KeyHold&) = delete;

  void release(QWidget* window);
  // `window`, a new window the keys are not kept for, has been painted: keys typed at it from the moment the
  // X server has drawn it are its own.
  void shown(QWidget* window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  X11KeyHold(xcb_connection_t* connection, xcb_atom_t mark, QSet<xcb_window_t> earlier, std::function<bool(const QWidget*)> isTarget);
  bool held(xcb_window_t window) const;
  void sendAgain(xcb_key_press_event_t key);

  xcb_connection_t* m_connection;
  xcb_atom_t m_mark;  // an empty property appended to a window: its notice says the server has drawn it
  QSet<xcb_window_t> m_earlier;
  QSet<xcb_window_t> m_marked;  // new windows painted, whose notice has not come back
  QSet<xcb_window_t> m_shown;   // new windows on the screen
  std::function<bool(const QWidget*)> m_isTarget;
  QList<xcb_key_press_event_t> m_held;
  xcb_window_t m_target = XCB_NONE;
  int m_underway = 0;  // keys sent again that have not come back
};

}  // namespace ui
