#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace reportlib {

// One "Name = 'value'" element of a formula array.
struct FormulaAssignment {
  QString name;
  QString value;
};

// The name is the text before the first "=", trimmed; the value runs from the first quote after it to the
// last quote of the element, taken as it stands (so "O'Higgins" keeps its apostrophe). Without quotes the
// value is the trimmed rest. Empty elements and elements without "=" or a name give nullopt.
std::optional<FormulaAssignment> parseFormulaAssignment(const QString& element);

// Formula values by name, looked up without regard to case.
class FormulaValues {
 public:
  void set(const QString& name, const QString& value) { m_values[name.toLower()] = {name, value}; }
  void apply(const QStringList& elements);  // parses each element; later ones win
  QString value(const QString& name) const { return m_values.value(name.toLower()).value; }
  bool contains(const QString& name) const { return m_values.contains(name.toLower()); }
  QList<FormulaAssignment> all() const { return m_values.values(); }
  void clear() { m_values.clear(); }

 private:
  QMap<QString, FormulaAssignment> m_values;
};

}  // namespace reportlib
