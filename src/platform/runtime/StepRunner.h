#pragma once
#include <functional>

#include "platform/runtime/ErrorRecord.h"

namespace rt {

// Runs the steps of a procedure that traps its errors. A step that raises (VbError, or any std::exception,
// which becomes error 5 with its text) is handed to the handler; its answer decides:
// 4 Retry = run the step again, 5 Ignore = go on with the next step, anything else = leave the procedure.
// The "skip silently" policy goes on with the next step after any error, asking nobody.
class StepRunner {
 public:
  using Handler = std::function<int(const ErrorRecord&)>;

  explicit StepRunner(Handler handler) : m_handler(std::move(handler)) {}
  static StepRunner skipSilently();

  // Runs one step. Returns false when the procedure must leave (every later step() also returns false).
  bool step(const std::function<void()>& body);
  bool left() const { return m_left; }
  // The last error a step raised (number 0 when none).
  const ErrorRecord& lastError() const { return m_last; }

 private:
  Handler m_handler;
  bool m_left = false;
  bool m_silent = false;
  ErrorRecord m_last;
};

}  // namespace rt
