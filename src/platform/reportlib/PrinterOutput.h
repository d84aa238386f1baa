#pragma once
#include <QString>

class QPrinter;

namespace reportlib {

class ReportDocument;

// Where a printer run goes: a printer queue by name ("" = the system's default printer), or, when
// `pdfFile` is set, Qt's PDF printer output into that file (a "print to file").
struct PrinterTarget {
  QString printerName;
  QString pdfFile;
  int copies = 1;
};

// Prints every page through QPrinter (CUPS) with the same page painter as the preview and PDF.
// Raises rt::VbError: errReportPrintRefused when the printer does not exist, the print service does not
// answer, the print system refuses or cannot queue the job, or a stopped queue holds it (the text says
// which, in Spanish), errReportExport when painting fails.
void printDocument(const ReportDocument& doc, const PrinterTarget& target);

// Prints on a printer already set up (the preview's print dialog); raises as above.
void printDocument(const ReportDocument& doc, QPrinter& printer);

// Paints every page on the printer and ends the job; errReportExport when painting fails. A queue's answer
// is the caller's to read (lastQueueAnswer).
void paintOnPrinter(const ReportDocument& doc, QPrinter& printer);

}  // namespace reportlib
