#pragma once
#include <QString>
#include <functional>

#include "platform/runtime/ErrorRecord.h"

// What tells the two error dialogs (ManejaError and the data-access object's TratamientoErrores) apart.
struct FormaAviso {
  QString sufijo;                    // ends the title
  std::function<QString()> rutaLog;  // the log the answer's line goes to (a relative path writes nothing)
  bool logAntes = false;             // opened (and so made) before anything else, error 0 included
};

// The body both error dialogs share: shows the error under its source, routine and suffix, appends the
// answer's line to the log and returns the pressed button; error number 0 shows nothing and returns 0.
// Every step that fails is skipped (a log that cannot be written loses the line, the dialog still asks);
// only the end of the program leaves it.
int AvisoAlOperador(const rt::ErrorRecord& CodErr, int Botones, const QString& Rutina, const FormaAviso& forma);
