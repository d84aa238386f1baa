/*
 * Holds the process-wide lock-wait notifier, give-up test and wait limit. Each call does nothing,
 * or answers false, when no function is set.
 */
#include "platform/adodb/LockWait.h"

namespace adodb {

namespace {
LockWaitNotifier& current() {
  static LockWaitNotifier n;
  return n;
}
std::function<bool()>& giveUp() {
  static std::function<bool()> g;
  return g;
}
int g_limit = 0;
}  // namespace

void setLockWaitNotifier(LockWaitNotifier notifier) { current() = std::move(notifier); }

void notifyLockWait(bool waiting, const QString& database, int seconds) {
  if (current()) current()(waiting, database, seconds);
}

void setLockWaitGiveUp(std::function<bool()> f) { giveUp() = std::move(f); }
bool lockWaitGivenUp() { return giveUp() && giveUp()(); }

// A zero or negative value is stored as 0, which leaves the command time-out alone in charge.
void setLockWaitLimit(int seconds) { g_limit = seconds > 0 ? seconds : 0; }
int lockWaitLimit() { return g_limit; }

}  // namespace adodb
