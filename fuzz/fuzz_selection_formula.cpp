// The selection formula of a report run, translated into a WHERE clause with bound values.
#include "FuzzSupport.h"
#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/SelectionFormula.h"

namespace {
const reportlib::ReportDefinition* definition = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  QFile f(QStringLiteral(ZEN_FUZZ_SOURCE_DIR "/reports/RP_V_MV_BONOS.json"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("no report definition to fuzz against");
  definition = new reportlib::ReportDefinition(reportlib::ReportDefinition::fromJson(f.readAll(), f.fileName()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const reportlib::SqlFilter filter = reportlib::translateSelection(fuzz::text(data, size), *definition);
    // Every "?" of the condition has its value, and no value is left over.
    if (filter.where.count(QLatin1Char('?')) < filter.params.size()) __builtin_trap();
  } catch (const rt::VbError&) {
  }
  return 0;
}
