#pragma once
#include <functional>

namespace rt {

// Thrown when a replaced exit hook returns: the code that asked to end must not go on.
struct ProgramEnded {
  int code = 0;
};

// Ends the program ("End"). The default hook flushes and exits the process at once; tests install a hook
// that records the call. If the hook returns, ProgramEnded is thrown.
[[noreturn]] void endProgram(int code = 0);
void setExitHook(std::function<void(int)> hook);  // empty function restores the default

}  // namespace rt
