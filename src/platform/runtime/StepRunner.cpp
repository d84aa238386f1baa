#include "platform/runtime/StepRunner.h"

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
    } catch (const VbError& e) {
      m_last = e.record();
    } catch (const std::exception& e) {
      m_last = ErrorRecord{errInvalidCall, QString::fromLocal8Bit(e.what()), QStringLiteral("Zentora")};
    }
    if (m_silent) return true;
    const int answer = m_handler ? m_handler(m_last) : 0;
    if (answer == 4) continue;
    if (answer == 5) return true;
    m_left = true;
    return false;
  }
}

}  // namespace rt
