#include "platform/ui/TypeAheadX11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace ui {

namespace {

xcb_window_t idOf(const QWidget* w) { return w ? xcb_window_t(w->internalWinId()) : xcb_window_t(XCB_NONE); }

// The top-level widget of an X window, a native child's included. Only windows that exist are looked up:
// asking a widget for its id makes it one, and a dialog's makes every child of its parent native.
const QWidget* windowOf(xcb_window_t window) {
  const QWidget* w = QWidget::find(WId(window));
  return w ? w->window() : nullptr;
}

// Keeps a hold whose type-ahead has ended until its last key is back.
class Ending : public QObject {
 public:
  explicit Ending(std::unique_ptr<X11KeyHold> hold) : QObject(QCoreApplication::instance()), m_hold(std::move(hold)) {}

 private:
  std::unique_ptr<X11KeyHold> m_hold;
};

}  // namespace

std::unique_ptr<X11KeyHold> X11KeyHold::start(const QList<QPointer<QWidget>>& earlier, std::function<bool(const QWidget*)> isTarget) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  static const char kMark[] = "_ZEN_TYPEAHEAD_SHOWN";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(x11->connection(), xcb_intern_atom(x11->connection(), 0, sizeof kMark - 1, kMark), nullptr);
  const xcb_atom_t mark = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(atom);
  std::unique_ptr<X11KeyHold> hold(new X11KeyHold(x11->connection(), mark, earlier, std::move(isTarget)));
  QCoreApplication::instance()->installNativeEventFilter(hold.get());
  return hold;
}

X11KeyHold::X11KeyHold(xcb_connection_t* connection, xcb_atom_t mark, const QList<QPointer<QWidget>>& earlier,
                       std::function<bool(const QWidget*)> isTarget)
    : m_connection(connection), m_mark(mark), m_earlierWindows(earlier), m_isTarget(std::move(isTarget)) {
  for (const QPointer<QWidget>& w : earlier)
    if (idOf(w)) m_earlier.insert(idOf(w));
}

X11KeyHold::~X11KeyHold() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void X11KeyHold::finish(std::unique_ptr<X11KeyHold> hold) {
  if (!hold || !hold->m_released || hold->done()) return;
  X11KeyHold* h = hold.get();
  auto* ending = new Ending(std::move(hold));
  // Called by the hold itself: deleted once that call is over.
  h->m_whenDone = [ending] { ending->deleteLater(); };
}

// Keys typed at the earlier windows, at the window they are kept for, and at any other new window before it
// is on the screen. A key comes addressed to the window under the pointer when the keyboard is the root
// window's (a modal window that closed gives it back there): that may be a native child of one of them.
bool X11KeyHold::held(xcb_window_t window) const {
  const QWidget* top = windowOf(window);
  if (!top) return false;
  if (m_earlier.contains(idOf(top))) return true;
  return m_isTarget(top) || !m_shown.contains(idOf(top));
}

// The windows the held keys were typed for: those shown at the start and the new one.
bool X11KeyHold::ours(const QWidget* top) const { return top == m_target || m_earlier.contains(idOf(top)); }

void X11KeyHold::shown(QWidget* window) {
  const xcb_window_t id = idOf(window);
  if (id == XCB_NONE || m_mark == XCB_ATOM_NONE || m_shown.contains(id) || m_marked.contains(id)) return;
  // Behind the requests that drew it: the server sends the notice once they are done, after every key typed
  // before.
  xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, id, m_mark, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(m_connection);
  m_marked.insert(id);
}

void X11KeyHold::release(QWidget* window) {
  m_target = window;
  m_released = true;
  m_draining = true;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &m_context, [this] { sendNextLater(); });
  // Behind the Qt events the type-ahead has just posted, which were typed first.
  sendNextLater();
}

void X11KeyHold::sendNextLater() {
  QMetaObject::invokeMethod(
      &m_context, [this] { sendNext(); }, Qt::QueuedConnection);
}

// The window with the keyboard when it is one of ours; while another has it (a box shown meanwhile), none,
// and the keys wait. When no window has it (a modal window has closed and the window system has not given the
// keyboard back yet), the new window while it shows, else the first earlier one that does; `drop` when none.
xcb_window_t X11KeyHold::destination(bool& drop) const {
  drop = false;
  if (const QWidget* active = QApplication::activeWindow()) return ours(active) ? idOf(active) : xcb_window_t(XCB_NONE);
  if (m_target && m_target->isVisible()) return idOf(m_target);
  for (const QPointer<QWidget>& w : m_earlierWindows)
    if (w && w->isVisible() && idOf(w)) return idOf(w);
  drop = true;
  return XCB_NONE;
}

// The next held key, once the one before is back: Qt has then read it and handed on what it made of it.
void X11KeyHold::sendNext() {
  if (!m_released || m_underway || done()) return;
  while (!m_held.isEmpty()) {
    bool drop = false;
    const xcb_window_t to = destination(drop);
    if (to == XCB_NONE && !drop) return;  // again when the keyboard changes window
    xcb_key_press_event_t key = m_held.takeFirst();
    if (drop) continue;
    key.response_type &= 0x7f;
    key.event = to;
    key.child = XCB_NONE;
    const uint32_t mask = key.response_type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    // Qt destroys its windows through this connection, after this request: the key always comes back.
    xcb_send_event(m_connection, 0, to, mask, reinterpret_cast<const char*>(&key));
    xcb_flush(m_connection);
    m_sent = key;
    m_underway = true;
    return;
  }
  m_draining = false;
  if (m_whenDone) m_whenDone();
}

bool X11KeyHold::keyEvent(const xcb_key_press_event_t* key, bool sentAgain) {
  if (sentAgain) {
    if (m_underway && key->event == m_sent.event && key->detail == m_sent.detail && key->time == m_sent.time &&
        (key->response_type & 0x7f) == m_sent.response_type) {
      m_underway = false;
      sendNextLater();
    }
    return false;
  }
  if (!m_released) {
    if (!held(key->event)) return false;
    m_held << *key;
    return true;
  }
  // A window the held keys never go to (a box shown meanwhile) takes its own.
  const QWidget* top = windowOf(key->event);
  if ((top && !ours(top)) || done()) return false;
  m_held << *key;
  return true;
}

bool X11KeyHold::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7f;
  if (type == XCB_PROPERTY_NOTIFY) {
    const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notice->atom == m_mark && m_marked.remove(notice->window)) m_shown.insert(notice->window);
    return false;
  }
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  return keyEvent(reinterpret_cast<const xcb_key_press_event_t*>(event), (event->response_type & 0x80) != 0);
}

}  // namespace ui
