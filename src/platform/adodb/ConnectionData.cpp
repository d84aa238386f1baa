#include "platform/adodb/ConnectionData.h"

#include <QRegularExpression>

#include "platform/adodb/ConnectionTarget.h"

namespace adodb {

namespace {

// A connection-string value that cannot add keywords: braced when it holds a separator or a brace, or
// starts with a quote (the reader would take it as a quoted value running into the next keywords).
QString safeValue(const QString& v) {
  static const QRegularExpression risk(QStringLiteral(R"([;={}]|^[\s"']|\s$)"));
  return risk.match(v).hasMatch() ? odbcQuote(v) : v;
}

}  // namespace

QString describeConnection(const ConnectionData& d) {
  if (d.isOracle())
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + safeValue(d.database) + QStringLiteral(";User Id=") +
           safeValue(d.user) + QStringLiteral(";");
  return QStringLiteral("PROVIDER=SQLOLEDB;Server=") + safeValue(d.server) + QStringLiteral(";Database =") + safeValue(d.database) +
         QStringLiteral(";UId=") + safeValue(d.user) + QStringLiteral(";") + d.extended;
}

}  // namespace adodb
