#pragma once
#include <QString>

namespace reportlib {
class ReportDocument;
// An XML spreadsheet (the XML workbook format spreadsheet programs open, also under a .xls name): header
// texts in the first column, then one typed cell per column and row (numbers as numbers, dates as dates).
void writeSpreadsheet(const ReportDocument& doc, const QString& path);
}  // namespace reportlib
