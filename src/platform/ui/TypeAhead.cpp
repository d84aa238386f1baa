#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/ui/InputBlocker.h"
#include "platform/ui/TypeAheadX11.h"

namespace ui {

namespace {

// The top-level widget an event's receiver belongs to; a native child's window belongs to its window's.
QWidget* windowOf(QObject* receiver) {
  if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
  auto* w = qobject_cast<QWindow*>(receiver);
  while (w && w->parent()) w = w->parent();
  if (w)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == w) return top;
  return nullptr;
}

}  // namespace

TypeAhead::TypeAhead(std::function<bool(const QWidget*)> forWindow) : m_forWindow(std::move(forWindow)) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) m_earlier << top;
  m_x11 = X11KeyHold::start(m_earlier, [this](const QWidget* w) { return !m_earlier.contains(const_cast<QWidget*>(w)) && m_forWindow(w); });
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TypeAhead::windowActivated);
  // Keys the window system handed over with the one that asked for the window are already past the X
  // level; taken in now, while their window takes input, they are kept instead of dropped once the new
  // window blocks it.
  QCoreApplication::processEvents();
}

TypeAhead::~TypeAhead() {
  qApp->removeEventFilter(this);
  qDeleteAll(m_kept);
  X11KeyHold::finish(std::move(m_x11));
}

bool TypeAhead::typedAtEarlierWindow(QObject* receiver) const {
  QWidget* w = windowOf(receiver);
  return w && m_earlier.contains(w);
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Expose && !m_released) windowExposed(qobject_cast<QWindow*>(watched));
  if (m_released || !InputBlocker::isUserInput(event) || !typedAtEarlierWindow(watched)) return QObject::eventFilter(watched, event);
  // A click or a shortcut of the earlier window, which the new one is about to block, starts nothing.
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
    if (type == QEvent::ShortcutOverride) event->accept();
    else if (type == QEvent::Close) event->ignore();
    return true;
  }
  m_kept << static_cast<QKeyEvent*>(event)->clone();
  return true;
}

void TypeAhead::windowExposed(QWindow* window) {
  if (!m_x11 || !window || !window->isExposed()) return;
  QWidget* w = windowOf(window);
  if (!w || m_earlier.contains(w) || m_forWindow(w)) return;
  // Once the exposure has painted it.
  QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(w)] {
    if (shown && !m_released && m_x11) m_x11->shown(shown);
  });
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
