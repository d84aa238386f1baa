#include "platform/ui/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

InputBlocker::InputBlocker() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
  // What the window system queued while the thread was held comes through here and is dropped.
  if (QCoreApplication::instance()) {
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

bool InputBlocker::isUserInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    // The program's own close() goes on; the window manager's close box does not.
    case QEvent::Close: return event->spontaneous();
    default: return false;
  }
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (isUserInput(event)) {
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
