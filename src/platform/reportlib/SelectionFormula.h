#pragma once
#include <QList>
#include <QString>

#include "platform/runtime/Value.h"

namespace reportlib {

struct ReportDefinition;

// A WHERE condition with its values kept apart as bound parameters ("?" in order).
struct SqlFilter {
  QString where;  // empty: every row
  QList<rt::Value> params;
  QList<int> dayBounds;  // positions in params of whole-day range bounds
};

struct SourceField;

// The field a reference names: "{View.Field}", "View.Field", "{Field}" or "Field"; the view, when given,
// must be the definition's source. nullptr (and the reason in *why) when the source has no such field.
const SourceField* findSourceField(const QString& reference, const ReportDefinition& definition, QString* why);

// Translates a selection formula over braced view fields into a condition on the definition's source.
// Grammar (keywords in any case):
//   expr := term {OR term};  term := factor {AND factor};  factor := NOT factor | primary
//   primary := "(" expr ")" | ISNULL "(" field ")" | TRUE | FALSE | operand [op operand]
//   operand := {View.Field} | {Field} | 'text' ('' inside) | "text" | number | Date(y,m,d)
//              | DateTime(y,m,d,h,n,s) | TRUE | FALSE;   op := = <> < > <= >=
// A date literal compared with a date or date-and-time field compares on the date part.
// Throws rt::VbError (errSelectionFormula) when the text does not parse or names a field the source lacks.
SqlFilter translateSelection(const QString& formula, const ReportDefinition& definition);

}  // namespace reportlib
