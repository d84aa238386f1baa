#pragma once
#include <QString>

namespace adodb {

// The one table a query reads ("SELECT ... FROM T [with(nolock)] [WHERE ...]", "T" for a bare name),
// without owner prefix or brackets; "" when it reads several tables, a subquery, or is no query.
QString sourceTable(const QString& sql);

}  // namespace adodb
