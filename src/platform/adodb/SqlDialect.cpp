/*
 * Joins the parts with " + " for SqlServer and Other, and with " || " for any other dialect.
 */
#include "platform/adodb/SqlDialect.h"

namespace adodb {

QString sqlConcat(Dialect d, const QStringList& parts) {
  return parts.join(d == Dialect::SqlServer || d == Dialect::Other ? QStringLiteral(" + ") : QStringLiteral(" || "));
}

}  // namespace adodb
