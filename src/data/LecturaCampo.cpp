/*
 * Reads fields of the current recordset row and rejects amounts that no currency amount can hold.
 * Valor is the only direct read and checks each value against its column type. Numero adds parsing
 * of text in the database's invariant form through NumeroDeLaBase. Texto, TextoNumero, Moneda and
 * ImporteObligatorio then shape the result of Numero or Valor.
 */
#include "data/LecturaCampo.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Utilidades.h"

namespace {

// Beyond what a currency amount holds (922,337,203,685,477.5807).
constexpr double kMayorImporte = 922337203685477.0;

bool columnaDeImporte(int tipo) {
  return tipo == adodb::adCurrency || tipo == adodb::adDouble || tipo == adodb::adSingle || tipo == adodb::adNumeric ||
         tipo == adodb::adDecimal;
}

rt::VbError importeInvalido(const QString& nombre, const QString& valor) {
  return rt::VbError(rt::errOverflow, QStringLiteral("Desbordamiento: el campo %1 no tiene un importe válido (%2)").arg(nombre, valor));
}

bool valido(const rt::Value& v, bool importe) {
  switch (v.type()) {
    // A floating-point value is checked in any column; NaN and infinity fail the comparison and
    // count as invalid.
    case rt::Value::Type::Double: return std::fabs(v.asDouble()) < kMayorImporte;
    // Integers are limited only in amount columns.
    case rt::Value::Type::Int: return !importe || std::fabs(static_cast<double>(v.asInt())) < kMayorImporte;
    case rt::Value::Type::Text: {
      // An amount column holds text only when it is no number the engine could store as one; an empty text
      // is no amount either (Null is the column's "no value").
      return !importe || rt::Currency::parseInvariant(v.asText().trimmed()).has_value();
    }
    default: return true;
  }
}

}  // namespace

namespace campos {

rt::Value Valor(adodb::Recordset& rs, const QString& nombre) {
  // A recordset that is not open, an unknown field name or a missing current row gives Empty
  // without reading anything.
  if (rs.State() != adodb::adStateOpen || rs.fields().indexOf(nombre) < 0 || rs.Eof() || rs.Bof()) return rt::Value();
  adodb::Field& campo = rs.Fields(nombre);
  rt::Value v = campo.Value();
  if (!valido(v, columnaDeImporte(campo.Type()))) throw importeInvalido(nombre, v.toString());
  return v;
}

std::optional<rt::Value> NumeroDeLaBase(const QString& texto) {
  const QString t = texto.trimmed();
  const qsizetype punto = t.indexOf(QLatin1Char('.'));
  if (punto < 0 || t.size() - punto - 1 <= 4)
    if (const auto c = rt::Currency::parseInvariant(t)) return rt::Value(*c);
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  return rt::Value(d);
}

rt::Value Numero(adodb::Recordset& rs, const QString& nombre) {
  const rt::Value v = Valor(rs, nombre);
  if (!v.isText()) return v;
  const std::optional<rt::Value> n = NumeroDeLaBase(v.asText());
  if (!n || !valido(*n, true)) throw importeInvalido(nombre, v.asText());
  return *n;
}

QString TextoNumero(adodb::Recordset& rs, const QString& nombre) { return gUtil().TextoNoNulo(Numero(rs, nombre)); }

rt::Currency Moneda(adodb::Recordset& rs, const QString& nombre) {
  const rt::Value v = Numero(rs, nombre);
  return v.isNull() || v.isEmpty() ? rt::Currency() : rt::CCur(v);
}

rt::Value ImporteObligatorio(adodb::Recordset& rs, const QString& nombre) {
  rt::Value v = Numero(rs, nombre);
  // Only Null raises here; the Empty that a missing field or row produces is returned as is.
  if (v.isNull()) throw importeInvalido(nombre, QStringLiteral("Null"));
  return v;
}

QString Texto(adodb::Recordset& rs, const QString& nombre) { return gUtil().TextoNoNulo(Valor(rs, nombre)); }

}  // namespace campos
