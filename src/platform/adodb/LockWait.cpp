#include "platform/adodb/LockWait.h"

namespace adodb {

namespace {
LockWaitNotifier& current() {
  static LockWaitNotifier n;
  return n;
}
}  // namespace

void setLockWaitNotifier(LockWaitNotifier notifier) { current() = std::move(notifier); }

void notifyLockWait(bool waiting, const QString& database, int seconds) {
  if (current()) current()(waiting, database, seconds);
}

}  // namespace adodb
