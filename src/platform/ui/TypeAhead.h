#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;
class QWindow;

namespace ui {

class X11KeyHold;

// The keys a clerk types while the window a key asked for is being made (a lookup, the sending window).
// While it lives, keys that reach the windows shown at its start (busy, then blocked by the coming modal
// window, which would drop them) are kept and not acted on; the first new window `forWindow` accepts gets
// them, in the order typed, at its focus once it is active. Another new window that shows meanwhile (a
// message box that comes instead) gets only the keys typed once it is on the screen; those typed before
// stay kept. Keys still kept when it ends (no such window became active) are dropped; clicks at the
// earlier windows meanwhile start nothing.
// Under X11 the keys the blocked windows would lose before Qt sees them are held at the X level and sent
// again one at a time, each to the window that has the keyboard by then (TypeAheadX11.cpp); those not yet
// sent when it ends still go.
class TypeAhead : public QObject {
 public:
  explicit TypeAhead(std::function<bool(const QWidget*)> forWindow);
  ~TypeAhead() override;
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool typedAtEarlierWindow(QObject* receiver) const;
  void windowActivated(QWindow* window);
  void windowExposed(QWindow* window);

  std::function<bool(const QWidget*)> m_forWindow;
  QList<QPointer<QWidget>> m_earlier;  // the windows shown at the start
  QList<QKeyEvent*> m_kept;
  bool m_released = false;
  std::unique_ptr<X11KeyHold> m_x11;
};

}  // namespace ui
