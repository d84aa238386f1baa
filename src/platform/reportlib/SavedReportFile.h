#pragma once
#include <QString>
#include <memory>

namespace reportlib {

class ReportDocument;

// The saved report (export type 7): definition, formula values, print time, rows and subreports in one
// binary file (QDataStream, magic "ZENRPT", version 1). It opens again and exports to every type without
// the database.
void writeSavedReport(const ReportDocument& doc, const QString& path);

// True when the file starts with the saved report's magic.
bool isSavedReport(const QString& path);

// Raises rt::VbError: errReportNotFound when the file is missing, errReportDefinition when it is no valid
// saved report.
std::shared_ptr<ReportDocument> readSavedReport(const QString& path);

}  // namespace reportlib
