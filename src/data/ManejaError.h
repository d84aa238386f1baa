#pragma once
#include <QString>

#include "platform/runtime/ErrorRecord.h"

// The central error dialog: shows a pending error (Abort/Retry/Ignore with the critical icon unless
// `Botones` says otherwise), appends one line per answer to "QVERR.LOG" in the temporary folder and returns
// the pressed button (4 Retry, 5 Ignore, other = leave). Error number 0: returns 0, shows nothing, only
// makes sure the log exists. Never raises; a log that cannot be written loses the line silently.
int ManejaError(const rt::ErrorRecord& CodErr, int Botones = 18, const QString& Rutina = QString());
