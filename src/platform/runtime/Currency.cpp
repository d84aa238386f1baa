/*
 * Implements the fixed-point Currency, a 64-bit raw count of 1/kScale parts written with four
 * decimal places in text. Each result is computed in 128-bit integers and narrowed by checked(),
 * which raises overflow when it does not fit. Rounding is half to even on the raw value, whether
 * from a double, parsed text, a product or rounded(). Text is read and written with '.', and
 * toString only swaps in the regional decimal separator.
 */
#include "platform/runtime/Currency.h"

#include <cmath>
#include <limits>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"

namespace rt {
namespace {

using i128 = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t checked(i128 v) {
  if (v > kMax || v < kMin) raise(errOverflow);
  return static_cast<std::int64_t>(v);
}

// n / d rounded half to even (d > 0).
i128 divHalfEven(i128 n, i128 d) {
  i128 q = n / d;
  i128 r = n % d;
  if (r < 0) {
    r = -r;
  }
  const i128 twice = 2 * r;
  if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
  return q;
}

}  // namespace

// The product is formed in 128 bits, so it is checked before any overflow can happen.
Currency Currency::fromInt(std::int64_t units) { return fromRaw(checked(static_cast<i128>(units) * kScale)); }

Currency Currency::fromDouble(double v) {
  const long double scaled = static_cast<long double>(v) * kScale;  // exact for every double in range
  // Non-finite values and scaled values outside the 64-bit range raise overflow before rounding.
  if (!std::isfinite(v) || scaled >= 9223372036854775807.5L || scaled < -9223372036854775808.5L) raise(errOverflow);
  const long double r = std::nearbyintl(scaled);  // default mode: halves to even
  return fromRaw(checked(static_cast<i128>(r)));
}

// Reads a sign, digits and a '.' fraction; no digit at all or any character left over gives
// nullopt. The first four fraction digits are kept, the fifth decides rounding, and later non-zero
// digits turn an exact half into more than half. Example: "0.00005" is a half at raw 0 and stays
// 0, "0.00015" takes raw 1 up to 2, and "0.000051" goes up to 1.
std::optional<Currency> Currency::parseInvariant(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
  i128 units = 0;
  int digits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
    units = units * 10 + t[i].digitValue();
    if (units > i128(kMax)) return std::nullopt;
  }
  i128 frac = 0;
  int fracDigits = 0;
  bool restAboveHalf = false, restIsHalf = false;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    ++i;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
      const int d = t[i].digitValue();
      if (fracDigits < 4) {
        frac = frac * 10 + d;
        ++fracDigits;
      } else if (fracDigits == 4) {
        restIsHalf = d == 5;
        restAboveHalf = d > 5;
        ++fracDigits;
      } else if (d != 0 && restIsHalf) {
        restIsHalf = false;
        restAboveHalf = true;
      }
    }
  }
  if (i != t.size() || digits == 0) return std::nullopt;
  for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
  i128 raw = units * kScale + frac;
  if (restAboveHalf || (restIsHalf && raw % 2 != 0)) raw += 1;
  if (negative) raw = -raw;
  // The range test comes after rounding and the sign, so the most negative raw value is accepted
  // and an amount rounded just past the maximum is refused.
  if (raw > kMax || raw < kMin) return std::nullopt;
  return fromRaw(static_cast<std::int64_t>(raw));
}

// The magnitude is taken as unsigned so the most negative raw value negates without overflow. The
// fraction is padded to four digits and its trailing zeros trimmed, so a fractional part of 500
// prints ".05".
QString Currency::toInvariantString() const {
  const bool negative = m_raw < 0;
  const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(m_raw) : m_raw;
  QString s = QString::number(mag / kScale);
  unsigned long long frac = mag % kScale;
  if (frac != 0) {
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    s += QLatin1Char('.') + f;
  }
  return negative ? QLatin1Char('-') + s : s;
}

QString Currency::toString() const {
  QString s = toInvariantString();
  s.replace(QLatin1Char('.'), RegionalSettings::current().decimalSeparator);
  return s;
}

// Rounds the raw value to a multiple of 10^(4 - digits) half to even: with digits 2 the step is
// 100, so raw 12350 becomes 124 steps, that is 12400, while digits 4 leaves the value unchanged.
Currency Currency::rounded(int digits) const {
  if (digits < 0 || digits > 4) raise(errInvalidCall);
  i128 step = 1;
  for (int k = digits; k < 4; ++k) step *= 10;
  return fromRaw(checked(divHalfEven(m_raw, step) * step));
}

Currency Currency::operator+(Currency o) const { return fromRaw(checked(i128(m_raw) + o.m_raw)); }
Currency Currency::operator-(Currency o) const { return fromRaw(checked(i128(m_raw) - o.m_raw)); }
Currency Currency::operator*(std::int64_t k) const { return fromRaw(checked(i128(m_raw) * k)); }
// The product of two raw values carries kScale twice, so it is divided once by kScale, rounding
// half to even, before the range check.
Currency Currency::operator*(Currency o) const { return fromRaw(checked(divHalfEven(i128(m_raw) * o.m_raw, kScale))); }

}  // namespace rt
