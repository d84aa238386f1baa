#include "platform/reportlib/FormulaAssignment.h"

namespace reportlib {

std::optional<FormulaAssignment> parseFormulaAssignment(const QString& element) {
  const int eq = element.indexOf(u'=');
  if (eq < 0) return std::nullopt;
  FormulaAssignment a;
  a.name = element.left(eq).trimmed();
  if (a.name.isEmpty()) return std::nullopt;
  const QString rest = element.mid(eq + 1);
  const int first = rest.indexOf(u'\'');
  const int last = rest.lastIndexOf(u'\'');
  // A quote inside the value may come doubled, as the formula language writes it ('O''Higgins').
  a.value = (first >= 0 && last > first) ? rest.mid(first + 1, last - first - 1).replace(QStringLiteral("''"), QStringLiteral("'"))
                                         : rest.trimmed();
  return a;
}

void FormulaValues::apply(const QStringList& elements) {
  for (const QString& e : elements)
    if (const auto a = parseFormulaAssignment(e)) set(a->name, a->value);
}

}  // namespace reportlib
