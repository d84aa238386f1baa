// The SQL Server text the program writes, translated for the embedded database.
#include "FuzzSupport.h"
#include "platform/adodb/SqlTranslator.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const adodb::TranslatedBatch batch = adodb::translateToSqlite(fuzz::text(data, size));
    // Conditions and statements must point at conditions that exist.
    if (batch.parents.size() > batch.conditions.size()) __builtin_trap();
    for (const adodb::TranslatedStatement& s : batch.statements)
      if (s.condition < -1 || s.condition >= batch.conditions.size()) __builtin_trap();
    for (const auto& p : batch.parents)
      if (p.first < -1 || p.first >= batch.conditions.size()) __builtin_trap();
  } catch (const rt::VbError&) {
  }
  return 0;
}
