/*
 * Small helpers that printing uses to query the main connection, read a field as text and parse a
 * date.
 */
#include "printing/ConsultaImpresion.h"

#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "platform/runtime/Conversions.h"

adodb::Recordset consultaImpresion(const QString& sql, const QVector<rt::Value>& parametros) { return gDB().gCnn.Execute(sql, parametros); }

QString textoCampo(adodb::Recordset& rs, const QString& campo) { return campos::Texto(rs, campo); }

std::optional<QDate> fechaDe(const QString& texto) {
  // The regional form is tried first. Only when it fails are the first ten characters tried as
  // ISO.
  if (auto d = rt::parseRegionalDate(texto.trimmed())) return d->date();
  const QDate iso = QDate::fromString(texto.trimmed().left(10), Qt::ISODate);
  if (iso.isValid()) return iso;
  return std::nullopt;
}
