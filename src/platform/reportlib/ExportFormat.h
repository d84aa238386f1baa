#pragma once
#include <QString>

namespace reportlib {

class ReportDocument;

// Export type numbers the callers pass ("PrintFileType", the engine's export format).
enum ExportFormat : int {
  exportSavedReport = 7,  // definition, formulas and rows in one file; opens again without the database
  exportRtf = 15,
  exportHtml = 22,
  exportSpreadsheet = 25,  // XML spreadsheet (opens in spreadsheet programs under the name .xls)
  exportPdf = 31,
};

bool isExportFormat(int code);

// Writes the document at `path` in `format`. The file appears complete or not at all (written beside it
// and renamed). Raises rt::VbError: errReportArgument for an unknown format, errReportExport when writing fails.
void exportDocument(const ReportDocument& doc, int format, const QString& path);

}  // namespace reportlib
