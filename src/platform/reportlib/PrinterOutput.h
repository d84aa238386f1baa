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
// Raises rt::VbError (errReportExport) when the printer does not exist or printing fails.
void printDocument(const ReportDocument& doc, const PrinterTarget& target);

// Prints on a printer already set up (the preview's print dialog).
void printDocument(const ReportDocument& doc, QPrinter& printer);

}  // namespace reportlib
