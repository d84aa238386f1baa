#pragma once
#include <QPagedPaintDevice>

namespace reportlib {

class ReportDocument;

// Paints every page of a document onto a paged device (PDF writer or printer), one device page each.
// The device's page size is set from the definition first. Returns false when painting could not start.
bool paintDocument(const ReportDocument& doc, QPagedPaintDevice& device, double dotsPerInch);

}  // namespace reportlib
