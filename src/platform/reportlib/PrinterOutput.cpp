#include "platform/reportlib/PrinterOutput.h"

#include <QFileInfo>
#include <QPrinter>

#include "platform/reportlib/DocumentPainting.h"
#include "platform/reportlib/PrintQueue.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/runtime/AtomicFile.h"

namespace reportlib {

namespace {

// Qt's PDF printer output writes its own file and ignores short writes, so it prints into the copy of an
// rt::AtomicFile; only a copy that ends with the PDF trailer (nothing lost at the end, as a full disk would)
// is put in place.
void printToPdfFile(const ReportDocument& doc, QPrinter& printer, const QString& target) {
  rt::AtomicFile copy(target);
  if (!copy.open()) fail(errReportExport, QStringLiteral("No se puede escribir el archivo %1: %2").arg(target, copy.errorString()));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(copy.copyPath());
  paintOnPrinter(doc, printer);
  QFile written(copy.copyPath());
  const bool complete =
      written.open(QIODevice::ReadOnly) && written.size() > 16 && written.seek(written.size() - 16) && written.read(16).contains("%%EOF");
  written.close();
  if (!complete) copy.cancel();
  if (!copy.commit()) fail(errReportExport, QStringLiteral("No se pudo escribir el archivo %1").arg(target));
}

}  // namespace

void printDocument(const ReportDocument& doc, const PrinterTarget& target) {
  if (!target.pdfFile.isEmpty()) {
    QPrinter printer(QPrinter::HighResolution);
    return printToPdfFile(doc, printer, target.pdfFile);
  }
  const QueueAnswer answer = sendToQueue(doc, target.printerName.trimmed(), qMax(1, target.copies));
  if (!answer.printing()) fail(errReportPrintRefused, refusalText(answer));
}

void printDocument(const ReportDocument& doc, QPrinter& printer) {
  paintOnPrinter(doc, printer);
  if (printer.outputFormat() != QPrinter::NativeFormat) return;
  const QueueAnswer answer = lastQueueAnswer(printer.printerName());
  if (!answer.printing()) fail(errReportPrintRefused, refusalText(answer));
}

void paintOnPrinter(const ReportDocument& doc, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setDocName(doc.definition().displayTitle());
  if (!paintDocument(doc, printer, printer.resolution()))
    fail(errReportExport, QStringLiteral("No se pudo imprimir en \"%1\"").arg(printer.printerName()));
}

}  // namespace reportlib
