/*
 * DoEvents runs the installed pump if there is one, otherwise Qt's event processing when an
 * application object exists, otherwise nothing.
 */
#include "platform/runtime/EventPump.h"

#include <QCoreApplication>

namespace rt {
namespace {
std::function<void()> g_pump;
}

void DoEvents() {
  if (g_pump) g_pump();
  else if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void setEventPump(std::function<void()> pump) { g_pump = std::move(pump); }

}  // namespace rt
