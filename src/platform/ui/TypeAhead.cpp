#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/TypeAheadX11.h"

namespace ui {

namespace {

QWidget* windowOf(QObject* receiver) {
  if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
  if (auto* w = qobject_cast<QWindow*>(receiver))
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w) return top;
  return nullptr;
}

}  // namespace

TypeAhead::TypeAhead(std::function<bool(const QWidget*)> forWindow) : m_forWindow(std::move(forWindow)) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) m_earlier << top;
  m_x11 = X11KeyHold::start(m_earlier);
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypeAhead::windowActivated);
}

TypeAhead::~TypeAhead() {
  qApp->removeEventFilter(this);
  qDeleteAll(m_kept);
}

bool TypeAhead::typedAtEarlierWindow(QObject* receiver) const {
  QWidget* w = windowOf(receiver);
  return w && m_earlier.contains(w);
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (m_released || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
      !typedAtEarlierWindow(watched))
    return QObject::eventFilter(watched, event);
  // A shortcut of the earlier window does not take the key either.
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  m_kept << static_cast<QKeyEvent*>(event)->clone();
  return true;
}

void TypeAhead::windowActivated(QWindow* window) {
  if (m_released || !window) return;
  QWidget* w = windowOf(window);
  if (!w || m_earlier.contains(w) || !m_forWindow(w)) return;
  m_released = true;
  qApp->removeEventFilter(this);
  // Posted, so that they come after what the activation itself queued, in the order typed; the window hands
  // each to its focus.
  for (QKeyEvent* k : std::exchange(m_kept, {})) QCoreApplication::postEvent(window, k);
  if (m_x11) m_x11->release(w);
}

}  // namespace ui
