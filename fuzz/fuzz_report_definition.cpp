// The JSON report definitions of reports/ (and the one a saved report carries).
#include "FuzzSupport.h"
#include "platform/reportlib/ReportDefinition.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const reportlib::ReportDefinition d = reportlib::ReportDefinition::fromJson(fuzz::bytes(data, size), QStringLiteral("fuzz"));
    (void)d.usedFields();
    for (const reportlib::SourceField& f : d.fields) (void)d.fieldIndex(f.name);
  } catch (const rt::VbError&) {
  }
  return 0;
}
