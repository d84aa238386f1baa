#pragma once
#include <QString>
#include <memory>

namespace reportlib {

class ReportDocument;

// Export options of an opened report, set before Export().
struct ExportOptions {
  int FormatType = 31;  // ExportFormat code
  QString DiskFileName;
  int DestinationType = 1;  // 1 = disk file, the only destination
};

// A report opened by the engine: a saved report file (type 7), exportable without the database.
class EngineReport {
 public:
  explicit EngineReport(std::shared_ptr<ReportDocument> doc) : m_doc(std::move(doc)) {}
  ExportOptions& exportOptions() { return m_options; }
  // Writes DiskFileName in FormatType. Never shows a dialog, whatever `promptUser` says.
  // Raises rt::VbError when the options are wrong or the file cannot be written.
  void Export(bool promptUser = false);
  const ReportDocument& document() const { return *m_doc; }

 private:
  std::shared_ptr<ReportDocument> m_doc;
  ExportOptions m_options;
};

// The engine application object: opens report files for export.
//   ReportEngine engine;
//   auto report = engine.OpenReport(path, 1);
//   report->exportOptions() = {31, "out.pdf", 1};
//   report->Export(false);
class ReportEngine {
 public:
  // Raises errReportNotFound when the file is missing, errReportDefinition when it is no saved report.
  std::unique_ptr<EngineReport> OpenReport(const QString& path, int openMethod = 1);
};

}  // namespace reportlib
