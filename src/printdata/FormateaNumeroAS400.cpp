/*
 * Splits a number text at the regional decimal separator and builds the whole and decimal digit
 * parts separately. `parteEntera` rounds, signs and zero-pads the whole part on both paths,
 * whether or not a separator is present.
 */
#include "printdata/FormateaNumeroAS400.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "startup/NumberUtils.h"

namespace {

QString parteEntera(const QString& texto, int enteros) {
  const double v = rt::roundHalfEven(rt::Val(texto));
  // rightJustified does not truncate, so a whole part longer than `Enteros` is kept complete. A
  // negative `Enteros` counts as 0.
  const QString digitos = QString::number(std::fabs(v), 'f', 0).rightJustified(qMax(enteros, 0), QLatin1Char('0'));
  return v < 0 ? QLatin1Char('-') + digitos : digitos;
}

}  // namespace

QString FormateaNumeroAS400(const QString& Valor, int Enteros, int Decimales) {
  const qsizetype p = Valor.indexOf(SeparadorDecimal());
  if (p < 0) return parteEntera(Valor, Enteros) + QString(qMax(Decimales, 0), QLatin1Char('0'));
  QString decimales = Valor.mid(p + 1).trimmed();
  // Decimals are cut, not rounded: "1,999" with 3 and 2 gives "001" followed by "99".
  decimales = decimales.size() < Decimales ? decimales.leftJustified(Decimales, QLatin1Char('0')) : decimales.left(qMax(Decimales, 0));
  return parteEntera(Valor.left(p), Enteros) + decimales;
}
