#include "platform/ui/TypeAheadX11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

namespace ui {

std::unique_ptr<X11KeyHold> X11KeyHold::start(const QList<QPointer<QWidget>>& earlier, std::function<bool(const QWidget*)> isTarget) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  QSet<xcb_window_t> ids;
  for (const QPointer<QWidget>& w : earlier)
    if (w && w->windowHandle()) ids.insert(xcb_window_t(w->winId()));
  static const char kMark[] = "_ZEN_TYPEAHEAD_SHOWN";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(x11->connection(), xcb_intern_atom(x11->connection(), 0, sizeof kMark - 1, kMark), nullptr);
  const xcb_atom_t mark = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(atom);
  std::unique_ptr<X11KeyHold> hold(new X11KeyHold(x11->connection(), mark, std::move(ids), std::move(isTarget)));
  QCoreApplication::instance()->installNativeEventFilter(hold.get());
  return hold;
}

X11KeyHold::X11KeyHold(xcb_connection_t* connection, xcb_atom_t mark, QSet<xcb_window_t> earlier,
                       std::function<bool(const QWidget*)> isTarget)
    : m_connection(connection), m_mark(mark), m_earlier(std::move(earlier)), m_isTarget(std::move(isTarget)) {}

// Keys typed at the earlier windows, at the window they are kept for, and at any other new window before it
// is on the screen.
bool X11KeyHold::held(xcb_window_t window) const {
  if (m_earlier.contains(window)) return true;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() && xcb_window_t(top->winId()) == window) return m_isTarget(top) || !m_shown.contains(window);
  return false;
}

void X11KeyHold::shown(QWidget* window) {
  const auto id = xcb_window_t(window->winId());
  if (m_mark == XCB_ATOM_NONE || m_shown.contains(id) || m_marked.contains(id)) return;
  // Behind the requests that drew it: the server sends the notice once they are done, after every key typed
  // before.
  xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, id, m_mark, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(m_connection);
  m_marked.insert(id);
}

X11KeyHold::~X11KeyHold() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void X11KeyHold::release(QWidget* window) {
  m_target = xcb_window_t(window->winId());
  const QList<xcb_key_press_event_t> held = std::exchange(m_held, {});
  for (const xcb_key_press_event_t& key : held) sendAgain(key);
}

void X11KeyHold::sendAgain(xcb_key_press_event_t key) {
  key.response_type &= 0x7f;
  key.event = m_target;
  key.child = XCB_NONE;
  const uint32_t mask = key.response_type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
  xcb_send_event(m_connection, 0, m_target, mask, reinterpret_cast<const char*>(&key));
  xcb_flush(m_connection);
  ++m_underway;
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
  const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
  const bool sentAgain = (event->response_type & 0x80) != 0;
  if (m_target == XCB_NONE) {
    if (sentAgain || !held(key->event)) return false;
    m_held << *key;
    return true;
  }
  if (sentAgain) {
    if (key->event == m_target && m_underway > 0) --m_underway;
    return false;
  }
  if (m_underway == 0) return false;
  sendAgain(*key);
  return true;
}

}  // namespace ui
