#include "platform/reportlib/PdfExporter.h"

#include <QPdfWriter>

#include "platform/reportlib/DocumentPainting.h"
#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/PagePainter.h"
#include "platform/reportlib/PdfDocumentWriter.h"
#include "platform/reportlib/PdfSurface.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {
namespace {

constexpr int kDpi = 600;

// The report's own writer: false (and nothing kept) when a font cannot be embedded.
bool writeDirect(const ReportDocument& doc, const QString& path) {
  OutputFile out(path);
  PdfDocumentWriter writer(out, kDpi);
  PdfSurface surface(writer, kDpi);
  PagePainter pages(doc, surface, kDpi);
  const ReportLayout& layout = doc.layout();
  for (int i = 0; i < layout.pages.size(); ++i) {
    writer.beginPage(layout.pageWidth, layout.pages[i].height);
    pages.paintPage(i);
    writer.endPage();
  }
  if (!writer.finish(doc.definition().title, QStringLiteral("Zentora"))) {
    out.cancel();
    if (!writer.fontsEmbeddable()) return false;
  }
  out.commit();  // raises when a write failed, naming the file
  return true;
}

// Qt's PDF engine, for fonts the report's writer cannot embed.
void writeThroughQt(const ReportDocument& doc, const QString& path) {
  OutputFile out(path);
  {
    QPdfWriter writer(&out);
    writer.setResolution(kDpi);
    writer.setCreator(QStringLiteral("Zentora"));
    writer.setTitle(doc.definition().title);
    if (!paintDocument(doc, writer, kDpi)) {
      out.cancel();
      fail(errReportExport, QStringLiteral("No se pudo generar el PDF %1").arg(path));
    }
  }
  out.commit();
}

}  // namespace

void writePdf(const ReportDocument& doc, const QString& path) {
  if (!writeDirect(doc, path)) writeThroughQt(doc, path);
}

}  // namespace reportlib
