#pragma once
#include <QString>
#include <exception>
#include <string>

#include "platform/runtime/ErrorRanges.h"

namespace rt {

// The pending run-time error as the error dialogs read it: number, description and source.
struct ErrorRecord {
  qint32 number = 0;
  QString description;
  QString source;

  bool pending() const { return number != 0; }
};

// Well-known run-time error numbers.
enum ErrorNumber : qint32 {
  errInvalidCall = 5,
  errOverflow = 6,
  errSubscript = 9,
  errTypeMismatch = 13,
  errBadFileNumber = 52,
  errFileNotFound = 53,
  errPermissionDenied = 70,
  errPathFileAccess = 75,
  errPathNotFound = 76,
  errObjectNotSet = 91,
  errInvalidNull = 94,
  errAutomation = 440,
  errInvalidPicture = 481,
};
// Every enumerator above, for the range check (a new one goes into both).
inline constexpr ErrorNumber kEveryErrorNumber[] = {
    errInvalidCall,    errOverflow,     errSubscript,    errTypeMismatch, errBadFileNumber, errFileNotFound,   errPermissionDenied,
    errPathFileAccess, errPathNotFound, errObjectNotSet, errInvalidNull,  errAutomation,    errInvalidPicture,
};
static_assert(kRuntimeErrors.containsAll(kEveryErrorNumber), "run-time errors stay inside their range");

// A raised run-time error. Procedures that "raise" throw this; the step runner turns it back into a record.
class VbError : public std::exception {
 public:
  explicit VbError(ErrorRecord r) : m_record(std::move(r)), m_what(m_record.description.toStdString()) {}
  VbError(qint32 number, const QString& description, const QString& source = QStringLiteral("Zentora"))
      : VbError(ErrorRecord{number, description, source}) {}
  const ErrorRecord& record() const { return m_record; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  ErrorRecord m_record;
  std::string m_what;
};

// The record of a caught exception: a VbError's own, any other error 5 with its text.
ErrorRecord errorRecordOf(const std::exception& e);

// The standard description of a run-time error number (Spanish, as the workstations show them).
QString errorDescription(qint32 number);
// Throws VbError with the standard description.
[[noreturn]] void raise(qint32 number, const QString& source = QStringLiteral("Zentora"));
// Throws error 75 naming the file and why it could not be used.
[[noreturn]] void raisePathError(const QString& path, const QString& why);

}  // namespace rt
