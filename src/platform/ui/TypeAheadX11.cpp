#include "platform/ui/TypeAheadX11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace ui {

std::unique_ptr<X11KeyHold> X11KeyHold::start(const QList<QPointer<QWidget>>& earlier, std::function<bool(const QWidget*)> isTarget) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  QSet<xcb_window_t> ids;
  for (const QPointer<QWidget>& w : earlier)
    if (w && w->windowHandle()) ids.insert(xcb_window_t(w->winId()));
  std::unique_ptr<X11KeyHold> hold(new X11KeyHold(x11->connection(), std::move(ids), std::move(isTarget)));
  QCoreApplication::instance()->installNativeEventFilter(hold.get());
  return hold;
}

X11KeyHold::X11KeyHold(xcb_connection_t* connection, QSet<xcb_window_t> earlier, std::function<bool(const QWidget*)> isTarget)
    : m_connection(connection), m_earlier(std::move(earlier)), m_isTarget(std::move(isTarget)) {}

bool X11KeyHold::held(xcb_window_t window) const {
  if (m_earlier.contains(window)) return true;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() && xcb_window_t(top->winId()) == window) return m_isTarget(top);
  return false;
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
