#pragma once
#include <QString>

namespace reportlib {
class ReportDocument;
// PDF through QPdfWriter, painted by the same page painter as the preview and the printer.
void writePdf(const ReportDocument& doc, const QString& path);
}  // namespace reportlib
