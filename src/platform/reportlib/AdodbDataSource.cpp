#include "platform/reportlib/AdodbDataSource.h"

#include "platform/adodb/Connection.h"
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {

ReportRows AdodbDataSource::select(const QString& sql, const QVector<rt::Value>& params) {
  if (m_connection.State() != adodb::adStateOpen)
    fail(errReportData, QStringLiteral("El reporte no tiene una conexión abierta con la base de datos"));
  adodb::ResultSet rs;
  try {
    rs = m_connection.Query(sql, params);
  } catch (const rt::VbError& e) {
    fail(errReportData, QStringLiteral("No se pudieron leer los datos del reporte: %1").arg(e.record().description));
  }
  if (!rs.hasColumns()) fail(errReportData, QStringLiteral("La consulta del reporte no devolvió columnas"));
  ReportRows rows;
  for (const adodb::ColumnInfo& c : rs.columns) rows.columns << c.name;
  rows.rowCount = rs.rowCount;
  rows.values = std::move(rs.values);
  return rows;
}

}  // namespace reportlib
