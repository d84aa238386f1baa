#pragma once
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include <xcb/xcb.h>

class QWidget;

namespace ui {

// The X11 half of TypeAhead. A key typed at a window that a modal window blocks is dropped by Qt before any
// Qt event exists, so this holds the windows' key events as the X server sent them and, once the new window
// has the keyboard, sends them again one at a time, each to the window that then takes the keys: the next
// leaves only when the one before is back and Qt has acted on it. So a key that closes the new window sends
// those after it to the window below, as if the program had kept up, and a dead key composes with the letter
// after it in its place (Qt hands a composed letter on at once, ahead of keys it read with it). Keys typed
// meanwhile go behind them. Another new window (a message box) has the keyboard before it is on the screen:
// the keys typed at it until it is are held with the others, and only those typed once it shows are its own;
// the held keys never go to such a window, they wait for the window below.
class X11KeyHold : public QAbstractNativeEventFilter {
 public:
  // Holds the keys typed at `earlier`, and at the window `isTarget` accepts until it is released (the X
  // server sends them there from its activation, which Qt acts on after it has read them); nullptr when the
  // program does not run on X11.
  static std::unique_ptr<X11KeyHold> start(const QList<QPointer<QWidget>>& earlier, std::function<bool(const QWidget*)> isTarget);
  ~X11KeyHold() override;
  X11KeyHold(const X11KeyHold&) = delete;
  X11KeyHold& operator=(const X11KeyHold&) = delete;

  // `window` has the keyboard: the held keys start going.
  void release(QWidget* window);
  // `window`, a new window the keys are not kept for, has been painted: keys typed at it from the moment the
  // X server has drawn it are its own.
  void shown(QWidget* window);
  // The type-ahead ends. Keys not released are dropped; those still to be sent again go on, and the hold
  // ends itself once the last is back.
  static void finish(std::unique_ptr<X11KeyHold> hold);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  X11KeyHold(xcb_connection_t* connection, xcb_atom_t mark, const QList<QPointer<QWidget>>& earlier,
             std::function<bool(const QWidget*)> isTarget);
  bool held(xcb_window_t window) const;
  bool ours(const QWidget* top) const;
  xcb_window_t destination(bool& drop) const;
  void sendNext();
  void sendNextLater();
  bool keyEvent(const xcb_key_press_event_t* key, bool sentAgain);
  // Released, and every held key sent again and back: keys go their own way.
  bool done() const { return m_released && !m_draining; }

  xcb_connection_t* m_connection;
  xcb_atom_t m_mark;  // an empty property appended to a window: its notice says the server has drawn it
  QList<QPointer<QWidget>> m_earlierWindows;
  QSet<xcb_window_t> m_earlier;
  QSet<xcb_window_t> m_marked;  // new windows painted, whose notice has not come back
  QSet<xcb_window_t> m_shown;   // new windows on the screen
  std::function<bool(const QWidget*)> m_isTarget;
  QList<xcb_key_press_event_t> m_held;
  QPointer<QWidget> m_target;
  bool m_released = false;
  bool m_draining = false;
  bool m_underway = false;  // a key sent again that has not come back
  xcb_key_press_event_t m_sent{};
  std::function<void()> m_whenDone;
  QObject m_context;  // what is queued dies with the hold
};

}  // namespace ui
