#pragma once
#include <QString>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

// The central error dialog: shows a pending error (Abort/Retry/Ignore with the critical icon unless
// `Botones` says otherwise), appends one line per answer to "QVERR.LOG" in the temporary folder and returns
// the pressed button (4 Retry, 5 Ignore, other = leave). Error number 0: returns 0, shows nothing, only
// makes sure the log exists. Never raises; a log that cannot be written loses the line silently.
int ManejaError(const rt::ErrorRecord& CodErr, int Botones = rt::kErrorButtons, const QString& Rutina = QString());

// The dialog under `Rutina` as a step runner's handler, and steps run with it: Retry repeats the failing
// step, Ignore goes on with the next, anything else leaves the procedure.
rt::StepRunner::Handler DialogoError(const QString& Rutina);
rt::StepRunner PasosManejaError(const QString& Rutina);
