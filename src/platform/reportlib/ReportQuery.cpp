/*
 * Builds the one SELECT a report runs: the columns its layout uses, the FROM of its sources, a
 * WHERE joining the translated selection and the subreport links with AND, and an ORDER BY. params
 * receives bound values in the same order as their "?" markers, and columns holds the key of each
 * selected column in select order.
 */
#include "platform/reportlib/ReportQuery.h"

#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/SelectionFormula.h"

namespace reportlib {

ReportQuery ReportQuery::build(const ReportDefinition& definition, const QString& selection, const QStringList& sortFields,
                               const QList<QPair<QString, rt::Value>>& links) {
  ReportQuery q;
  QStringList select;
  for (const QString& key : definition.usedFields()) {
    const QString column = definition.sqlColumn(*definition.field(key));
    // Joined sources may share column names: each comes back under its own key.
    select << (definition.joins.isEmpty() ? column : column + QStringLiteral(" AS [") + key + u']');
    q.columns << key;
  }
  q.sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), definition.sqlFrom());

  const SqlFilter filter = translateSelection(selection, definition);
  QStringList conditions;
  // The selection's condition comes first in the WHERE and its values come first in params. Link
  // values are only appended after it, which keeps the dayBounds positions valid.
  if (!filter.where.isEmpty()) {
    conditions << filter.where;
    q.params = QVector<rt::Value>(filter.params.begin(), filter.params.end());
    q.dayBounds = filter.dayBounds;
  }
  for (const auto& [name, value] : links) {
    QString why;
    const SourceField* f = findSourceField(name, definition, &why);
    if (!f) fail(errSelectionFormula, QStringLiteral("Vínculo de subreporte no válido: %1").arg(why));
    // A null or Empty link value becomes IS NULL, because "= ?" bound to a null matches no row in
    // SQL.
    if (value.isNull() || value.isEmpty()) {
      conditions << QStringLiteral("(%1 IS NULL)").arg(definition.sqlColumn(*f));
    } else {
      conditions << QStringLiteral("(%1 = ?)").arg(definition.sqlColumn(*f));
      q.params << value;
    }
  }
  if (!conditions.isEmpty()) q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));

  QStringList order;
  // Duplicates are tested without regard to case, so a group column is not repeated. "X DESC"
  // differs from "X", though, so a descending sort on a group field still adds a term after the
  // group's.
  auto add = [&order](const QString& term) {
    if (!order.contains(term, Qt::CaseInsensitive)) order << term;
  };
  // Group columns lead the order, in the definition's group order, so rows arrive grouped.
  for (const Group& g : definition.groups) add(definition.sqlColumn(*definition.field(g.field)));
  bool sorted = false;
  for (const QString& raw : sortFields) {
    QString s = raw.trimmed();
    if (s.isEmpty()) continue;
    bool descending = false;
    // A leading "+" or "-" is stripped before the field is looked up; "-" means descending.
    if (s.startsWith(u'+') || s.startsWith(u'-')) {
      descending = s.startsWith(u'-');
      s = s.mid(1);
    }
    QString why;
    const SourceField* f = findSourceField(s, definition, &why);
    if (!f) fail(errSelectionFormula, QStringLiteral("Campo de orden no válido \"%1\": %2").arg(raw, why));
    add(descending ? definition.sqlColumn(*f) + QStringLiteral(" DESC") : definition.sqlColumn(*f));
    sorted = true;
  }
  // The definition's own order applies only when no non-blank sort field was given.
  if (!sorted)
    for (const QString& f : definition.orderBy) add(definition.sqlColumn(*definition.field(f)));
  if (!order.isEmpty()) q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
  return q;
}

}  // namespace reportlib
