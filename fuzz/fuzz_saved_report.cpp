// The saved report file (export type 7) opened again without the database.
#include "FuzzSupport.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/SavedReportFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::file(data, size, QStringLiteral("saved.rpt"));
  try {
    if (reportlib::isSavedReport(path)) (void)reportlib::readSavedReport(path);
  } catch (const rt::VbError&) {
  }
  return 0;
}
