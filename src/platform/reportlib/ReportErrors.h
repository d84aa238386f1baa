#pragma once
#include <QString>

#include "platform/runtime/ErrorRanges.h"
#include "platform/runtime/ErrorRecord.h"

namespace reportlib {

// Run-time error numbers the report library raises (rt::VbError); the text always says what failed.
enum ReportError : qint32 {
  errReportNotFound = 20501,      // no definition or report file
  errReportDefinition = 20502,    // definition file is not a valid definition
  errSelectionFormula = 20503,    // selection formula does not parse or names an unknown field
  errReportData = 20504,          // the source query failed or no connection
  errReportExport = 20505,        // the output file could not be written
  errReportArgument = 20506,      // unknown export type, destination or property value
  errReportPrintRefused = 20507,  // the printer does not exist, the print service does not answer, the print system refused or could not
                                  // queue the job, or a stopped queue holds it
};
// Every enumerator above, for the range check (a new one goes into both).
inline constexpr ReportError kEveryReportError[] = {
    errReportNotFound, errReportDefinition, errSelectionFormula, errReportData, errReportExport, errReportArgument, errReportPrintRefused,
};
static_assert(rt::kReportErrors.containsAll(kEveryReportError), "report errors stay inside the report library's range");

[[noreturn]] inline void fail(ReportError number, const QString& text) { throw rt::VbError(number, text, QStringLiteral("Reporte")); }

}  // namespace reportlib
