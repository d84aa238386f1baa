/*
 * Formats an amount text as documents print it. The code turns the decimals mode into a count,
 * rounds the amount through rt::Currency, then builds the text from its raw fixed-point value with
 * the regional separators.
 */
#include "startup/FmtMoneda.h"

#include "data/ContextoPrograma.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Utilidades.h"

namespace {

QString grouped(QString digits, QChar separator) {
  // A separator goes before every third digit from the right, and i > 0 stops one from landing in
  // front: with ".", "1234567" becomes "1.234.567".
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, separator);
  return digits;
}

}  // namespace

QString FmtMoneda(const QString& Importe, int Decimales, bool Miles, const QString& CantidadDecimales) {
  if (Decimales == -3) return Importe;
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  int decimals = Decimales;
  // The order matters: -1 with "0" ends as the currency digits, and -1 with "-2" ends as 0
  // decimals.
  if (decimals == -1) decimals = rt::CInt(rt::Value(rt::Val(CantidadDecimales)));
  if (decimals == 0) decimals = rs.currencyDigits;
  if (decimals == -2) decimals = 0;
  if (decimals < 0) rt::raise(rt::errInvalidCall);

  // Rounding stops at 4 places, and any further places are padded with zeros: 6 decimals give the
  // 4 stored digits followed by "00".
  const rt::Currency amount = gUtil().TextoAMoneda(Importe).rounded(std::min(decimals, 4));
  const qint64 raw = amount.raw();
  // The magnitude is taken in unsigned arithmetic, so the most negative raw value negates without
  // overflow.
  const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
  const QString whole = QString::number(magnitude / rt::Currency::kScale);
  QString text = Miles ? grouped(whole, rs.thousandsSeparator) : whole;
  if (decimals > 0) {
    const QString frac = QStringLiteral("%1").arg(magnitude % rt::Currency::kScale, 4, 10, QLatin1Char('0'));
    text += rs.decimalSeparator + frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
  }
  // The sign goes in front of the grouped digits; an amount that rounds to zero has raw 0 and gets
  // no sign.
  return raw < 0 ? QLatin1Char('-') + text : text;
}

QString FmtMoneda(const QString& Importe, int Decimales, bool Miles) {
  return FmtMoneda(Importe, Decimales, Miles, gPrograma().gCantidadDecimales);
}
