#pragma once
#include <QString>

namespace reportlib {
class ReportDocument;
// An RTF document: header texts as paragraphs, columns and rows as table rows with the layout's widths.
void writeRtf(const ReportDocument& doc, const QString& path);
}  // namespace reportlib
