/*
 * Builds the password-free string for connection data, choosing the Oracle or SQL Server form by
 * whether the server holds a "#".
 */
#include "platform/adodb/ConnectionData.h"

#include "platform/adodb/ConnectionTarget.h"

namespace adodb {

QString describeConnection(const ConnectionData& d) {
  if (d.isOracle())
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + odbcValue(d.database) + QStringLiteral(";User Id=") +
           odbcValue(d.user) + QStringLiteral(";");
  // Only this form appends the extended keywords, as given and unbraced.
  return QStringLiteral("PROVIDER=SQLOLEDB;Server=") + odbcValue(d.server) + QStringLiteral(";Database =") + odbcValue(d.database) +
         QStringLiteral(";UId=") + odbcValue(d.user) + QStringLiteral(";") + d.extended;
}

}  // namespace adodb
