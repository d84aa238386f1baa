#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/runtime/Value.h"

namespace reportlib {

struct ReportDefinition;

// The statement that reads a report's rows: the fields its layout uses, from its source, the selection as a
// condition with bound values, ordered by the group fields, then the run's sort fields ("+{View.Field}"
// ascending, "-{View.Field}" descending; empty elements ignored) or else the definition's own order.
struct ReportQuery {
  QString sql;
  QVector<rt::Value> params;
  // The key each selected column stands for, in the statement's order: the rows are named by these, since a
  // driver may shorten a name (the SQLite ODBC driver keeps what follows the last "." of "Aux_MV_CPte.Tipo").
  QStringList columns;
  // Positions in params of whole-day bounds (midnight of a Date(y,m,d) range): a source that stores bare
  // dates binds them as bare dates, so a day stored without a time still falls inside its own range.
  QList<int> dayBounds;

  // Raises rt::VbError (errSelectionFormula) for a formula that does not parse or an unknown field.
  // `links`: further "field = value" conditions (a subreport's link to its report's row).
  static ReportQuery build(const ReportDefinition& definition, const QString& selection, const QStringList& sortFields,
                           const QList<QPair<QString, rt::Value>>& links = {});
};

}  // namespace reportlib
