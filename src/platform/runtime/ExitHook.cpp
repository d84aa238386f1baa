/*
 * endProgram passes the code to an installed hook and throws ProgramEnded if the hook returns;
 * without a hook it flushes and exits.
 */
#include "platform/runtime/ExitHook.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {
std::function<void(int)> g_hook;
}

void endProgram(int code) {
  if (g_hook) {
    g_hook(code);
    throw ProgramEnded{code};
  }
  std::fflush(nullptr);
  std::exit(code);
}

void setExitHook(std::function<void(int)> hook) { g_hook = std::move(hook); }

}  // namespace rt
