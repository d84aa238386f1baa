/*
 * Runs one step of a trapped procedure, retrying, skipping or leaving as the handler answers; once
 * left, every later step returns false without running.
 */
#include "platform/runtime/StepRunner.h"

#include "platform/runtime/Prompt.h"

namespace rt {

StepRunner StepRunner::skipSilently() {
  StepRunner r(nullptr);
  r.m_silent = true;
  return r;
}

bool StepRunner::step(const std::function<void()>& body) {
  if (m_left) return false;
  for (;;) {
    try {
      body();
      return true;
    } catch (const std::exception& e) {
      m_last = errorRecordOf(e);
    }
    if (m_silent) return true;
    // With no handler the answer is 0, which leaves.
    const int answer = m_handler ? m_handler(m_last) : 0;
    if (answer == vbRetry) continue;
    if (answer == vbIgnore) return true;
    m_left = true;
    return false;
  }
}

}  // namespace rt
