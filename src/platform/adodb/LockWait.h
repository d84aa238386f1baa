#pragma once
#include <QString>
#include <functional>

namespace adodb {

// Told when the program starts and stops waiting for another program's lock on a database, so that the
// user learns what the program is waiting for instead of seeing it freeze. `waiting` false ends the wait.
using LockWaitNotifier = std::function<void(bool waiting, const QString& database, int seconds)>;
void setLockWaitNotifier(LockWaitNotifier notifier);  // empty function: nobody is told
void notifyLockWait(bool waiting, const QString& database, int seconds);

// Asked about every 50 ms while such a wait goes on (after the notifier has been told); true gives the
// wait up, and the statement fails as at its time-out. Empty function: a wait is never given up.
void setLockWaitGiveUp(std::function<bool()> giveUp);
bool lockWaitGivenUp();

// The longest a statement waits for another program's lock, in seconds, whatever its command time-out
// (start-up sets the connection time-out); 0: the command time-out alone.
void setLockWaitLimit(int seconds);
int lockWaitLimit();

}  // namespace adodb
