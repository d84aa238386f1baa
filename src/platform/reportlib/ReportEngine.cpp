/*
 * Opens a saved report file as a document and exports it to a disk file in a chosen format, after
 * checking the destination and format code.
 */
#include "platform/reportlib/ReportEngine.h"

#include "platform/reportlib/ExportFormat.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/SavedReportFile.h"

namespace reportlib {

void EngineReport::Export(bool /*promptUser*/) {
  // Destination must be 1; any other raises errReportArgument before the format is checked.
  if (m_options.DestinationType != 1)
    fail(errReportArgument, QStringLiteral("Destino de exportación no disponible: %1").arg(m_options.DestinationType));
  if (!isExportFormat(m_options.FormatType))
    fail(errReportArgument, QStringLiteral("Tipo de exportación desconocido: %1").arg(m_options.FormatType));
  exportDocument(*m_doc, m_options.FormatType, m_options.DiskFileName);
}

std::unique_ptr<EngineReport> ReportEngine::OpenReport(const QString& path, int /*openMethod*/) {
  return std::make_unique<EngineReport>(readSavedReport(path));
}

}  // namespace reportlib
