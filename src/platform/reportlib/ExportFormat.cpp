/*
 * Maps the numeric export codes callers pass to the writer for each format. isExportFormat checks
 * a code against the five known values, and exportDocument checks the path, then hands the
 * document to the matching writer.
 */
#include "platform/reportlib/ExportFormat.h"

#include "platform/reportlib/HtmlExporter.h"
#include "platform/reportlib/PdfExporter.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/RtfExporter.h"
#include "platform/reportlib/SavedReportFile.h"
#include "platform/reportlib/SpreadsheetExporter.h"

namespace reportlib {

bool isExportFormat(int code) {
  return code == exportSavedReport || code == exportRtf || code == exportHtml || code == exportSpreadsheet || code == exportPdf;
}

void exportDocument(const ReportDocument& doc, int format, const QString& path) {
  // The path is checked before the format, so a blank path is reported as such even with an
  // unknown format.
  if (path.trimmed().isEmpty()) fail(errReportArgument, QStringLiteral("No se indicó el archivo a generar"));
  switch (format) {
    case exportPdf: writePdf(doc, path); return;
    case exportHtml: writeHtml(doc, path); return;
    case exportRtf: writeRtf(doc, path); return;
    case exportSpreadsheet: writeSpreadsheet(doc, path); return;
    case exportSavedReport: writeSavedReport(doc, path); return;
    default: fail(errReportArgument, QStringLiteral("Tipo de exportación desconocido: %1").arg(format));
  }
}

}  // namespace reportlib
