#pragma once
#include <functional>

namespace rt {

// Lets pending window events run during a long step (DoEvents). Default: Qt's event loop when one exists.
void DoEvents();
void setEventPump(std::function<void()> pump);  // empty function restores the default

}  // namespace rt
