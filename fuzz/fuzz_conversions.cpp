// Val, CDbl, the regional date reader and Format over text from fields, files and users.
#include "FuzzSupport.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RegionalSettings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

namespace {

void run(const QString& value, const QString& mask) {
  try {
    (void)rt::Val(value);  // "&H" beyond 32 bits raises overflow, as the platform does
  } catch (const rt::VbError&) {
  }
  (void)rt::parseRegionalNumber(value);
  const auto date = rt::parseRegionalDate(value);
  try {
    (void)rt::CDbl(rt::Value(value));
  } catch (const rt::VbError&) {
  }
  try {
    (void)rt::Format(rt::Value(value), mask);
    (void)rt::Format(rt::Value(rt::Val(value)), mask);
    if (date) (void)rt::Format(rt::Value(*date), mask);
  } catch (const rt::VbError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Input: value NUL mask; the first byte picks the regional settings.
  if (size == 0) return 0;
  const rt::ScopedRegionalSettings rs(data[0] & 1 ? rt::RegionalSettings::pointDecimal() : rt::RegionalSettings::argentina());
  const auto [value, mask] = fuzz::split(data + 1, size - 1);
  run(QString::fromUtf8(value), QString::fromUtf8(mask));
  return 0;
}
