#include "platform/reportlib/PdfExporter.h"

#include <QPdfWriter>

#include "platform/reportlib/DocumentPainting.h"
#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {

void writePdf(const ReportDocument& doc, const QString& path) {
  constexpr int kDpi = 600;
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

}  // namespace reportlib
