#include "platform/reportlib/PrinterOutput.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/reportlib/DocumentPainting.h"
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
  printDocument(doc, printer);
  QFile written(copy.copyPath());
  const bool complete =
      written.open(QIODevice::ReadOnly) && written.size() > 16 && written.seek(written.size() - 16) && written.read(16).contains("%%EOF");
  written.close();
  if (!complete) copy.cancel();
  if (!copy.commit()) fail(errReportExport, QStringLiteral("No se pudo escribir el archivo %1").arg(target));
}

}  // namespace

void printDocument(const ReportDocument& doc, const PrinterTarget& target) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(qMax(1, target.copies));
  if (!target.pdfFile.isEmpty()) return printToPdfFile(doc, printer, target.pdfFile);
  const QString name = target.printerName.trimmed();
  if (!name.isEmpty()) {
    if (QPrinterInfo::printerInfo(name).isNull()) fail(errReportExport, QStringLiteral("La impresora \"%1\" no existe").arg(name));
    printer.setPrinterName(name);
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    fail(errReportExport, QStringLiteral("No hay una impresora predeterminada"));
  }
  printDocument(doc, printer);
}

void printDocument(const ReportDocument& doc, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setDocName(doc.definition().title.isEmpty() ? doc.definition().name : doc.definition().title);
  if (!paintDocument(doc, printer, printer.resolution()))
    fail(errReportExport, QStringLiteral("No se pudo imprimir en \"%1\"").arg(printer.printerName()));
}

}  // namespace reportlib
