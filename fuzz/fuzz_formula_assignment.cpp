// The "Name = 'value'" formula assignments callers hand the report runner.
#include <QStringList>

#include "FuzzSupport.h"
#include "platform/reportlib/FormulaAssignment.h"

// Qt text and files need the fuzz support's set-up before the first input runs.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each line of the input is one assignment element, and all lines are applied to one
  // FormulaValues.
  const QStringList elements = fuzz::text(data, size).split(QLatin1Char('\n'));
  reportlib::FormulaValues values;
  values.apply(elements);
  for (const QString& e : elements) {
    const auto a = reportlib::parseFormulaAssignment(e);
    // Every line that parses as an assignment must have a non-empty name and be present after
    // apply; lines that do not parse are skipped.
    if (a && (a->name.isEmpty() || !values.contains(a->name))) __builtin_trap();
  }
  return 0;
}
