#pragma once
#include <QString>

namespace reportlib {
class ReportDocument;
// A self-contained HTML page (UTF-8): header texts, one table of the columns and rows, group and report totals.
void writeHtml(const ReportDocument& doc, const QString& path);
}  // namespace reportlib
