#include "platform/reportlib/AdodbDataSource.h"

#include "platform/adodb/Connection.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportQuery.h"

namespace reportlib {

ReportRows AdodbDataSource::select(const ReportQuery& query) {
  if (m_connection.State() != adodb::adStateOpen)
    fail(errReportData, QStringLiteral("El reporte no tiene una conexión abierta con la base de datos"));
  QVector<rt::Value> params = query.params;
  // SQLite compares dates as text: a day stored bare ("2024-03-01") sorts before that day's midnight
  // ("2024-03-01 00:00:00"), so the bounds of whole-day ranges go in the same bare form.
  if (m_connection.dialect() == adodb::Dialect::Sqlite)
    for (const int i : query.dayBounds)
      if (i >= 0 && i < params.size() && params[i].isDate()) params[i] = rt::Value(params[i].asDate().date().toString(Qt::ISODate));
  adodb::ResultSet rs;
  try {
    rs = m_connection.Query(query.sql, params);
  } catch (const rt::VbError& e) {
    fail(errReportData, QStringLiteral("No se pudieron leer los datos del reporte: %1").arg(e.record().description));
  }
  if (!rs.hasColumns()) fail(errReportData, QStringLiteral("La consulta del reporte no devolvió columnas"));
  ReportRows rows;
  if (query.columns.size() == rs.columns.size()) rows.columns = query.columns;
  else
    for (const adodb::ColumnInfo& c : rs.columns) rows.columns << c.name;
  rows.rowCount = rs.rowCount;
  rows.values = std::move(rs.values);
  return rows;
}

}  // namespace reportlib
