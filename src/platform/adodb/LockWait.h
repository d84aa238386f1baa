#pragma once
#include <QString>
#include <functional>

namespace adodb {

// Told when the program starts and stops waiting for another program's lock on a database, so that the
// user learns what the program is waiting for instead of seeing it freeze. `waiting` false ends the wait.
using LockWaitNotifier = std::function<void(bool waiting, const QString& database, int seconds)>;
void setLockWaitNotifier(LockWaitNotifier notifier);  // empty function: nobody is told
void notifyLockWait(bool waiting, const QString& database, int seconds);

}  // namespace adodb
