/*
 * Reads amounts and whole numbers from text in the workstation's regional format. TextoAMoneda
 * scans once to decide which separator is the decimal point, then reads the whole and fractional
 * digits, shifts them by any exponent, and builds the raw fixed-point value with half-to-even
 * rounding; TextoAEntero rounds that amount to whole units.
 */
#include "platform/suite/Utilidades.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/RegionalSettings.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int digitsFrom(const QString& s, qsizetype i) {
  int n = 0;
  while (i + n < s.size() && isDigit(s[i + n])) ++n;
  return n;
}

// An exponent ("E" or "D", optional sign, digits) at `i` moves the decimal point of whole.frac; without
// digits after it nothing is read.
void applyExponent(const QString& s, qsizetype i, QString& whole, QString& frac) {
  if (i >= s.size() || !QStringLiteral("EeDd").contains(s[i])) return;
  qsizetype j = i + 1;
  const bool negative = j < s.size() && s[j] == QLatin1Char('-');
  if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))) ++j;
  if (digitsFrom(s, j) == 0) return;
  int exponent = 0;
  // Capping at every step keeps the running value from overflowing on long exponents.
  for (; j < s.size() && isDigit(s[j]); ++j) exponent = std::min(exponent * 10 + s[j].digitValue(), 400);
  if (negative) exponent = -exponent;  // beyond 400 places either way the amount overflows or is 0
  QString digits = whole + frac;
  // Example "1,5E-14": digits "15", point 1 - 14 = -13, so 13 zeros are prepended and everything
  // becomes fraction, which rounds to 0; "1,5E3" gives point 4 and whole "1500".
  qsizetype point = whole.size() + exponent;
  if (point < 0) {
    digits.prepend(QString(-point, QLatin1Char('0')));
    point = 0;
  }
  if (point > digits.size()) digits.append(QString(point - digits.size(), QLatin1Char('0')));
  whole = digits.left(point);
  frac = digits.mid(point);
}

}  // namespace

rt::Currency Utilidades::TextoAMoneda(const QString& Texto) const {
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  const QString& s = Texto;
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < s.size() && s[i].isSpace()) ++i;
  };
  skipBlanks();
  auto skipSymbol = [&] {
    if (!rs.currencySymbol.isEmpty() && s.mid(i).startsWith(rs.currencySymbol)) {
      i += rs.currencySymbol.size();
      skipBlanks();
    }
  };
  skipSymbol();
  bool negative = false;
  if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
    skipBlanks();
    skipSymbol();
  }

  QChar dec = rs.decimalSeparator;
  QChar group = rs.thousandsSeparator;
  // The run of digits and separators decides whether a lone "other" separator is a decimal point.
  qsizetype end = i;
  int decCount = 0, groupCount = 0;
  qsizetype groupPos = -1;
  while (end < s.size() && (isDigit(s[end]) || s[end] == dec || s[end] == group)) {
    if (s[end] == dec) ++decCount;
    if (s[end] == group) {
      ++groupCount;
      groupPos = end;
    }
    ++end;
  }
  // Example on a "," workstation: "1234.5" has one "." followed by one digit, so "." becomes the
  // decimal point and no group separator is read; "1.234" has three digits after it and stays a
  // thousands separator.
  if (decCount == 0 && groupCount == 1 && digitsFrom(s, groupPos + 1) != 3) {
    dec = group;
    group = QChar();
  }

  QString whole, frac;
  while (i < s.size()) {
    if (isDigit(s[i])) {
      whole += s[i++];
    } else if (!group.isNull() && s[i] == group && !whole.isEmpty() && i + 1 < s.size() && isDigit(s[i + 1])) {
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == dec) {
    ++i;
    while (i < s.size() && isDigit(s[i])) frac += s[i++];
  }
  // The platform writes tiny and huge numbers with an exponent ("1,4210854715202E-14"): without it such a
  // rounding residue would read as 1,42.
  if (!whole.isEmpty() || !frac.isEmpty()) applyExponent(s, i, whole, frac);

  while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
  // Leading zeros are dropped first, so padded texts do not count against the 15-digit limit.
  if (whole.size() > 15) rt::raise(rt::errOverflow);
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong();
  // The bound leaves room to add the four decimals and a rounding step without overflowing qint64.
  if (units > (kMax - rt::Currency::kScale) / rt::Currency::kScale) rt::raise(rt::errOverflow);
  const QString four = frac.left(4).leftJustified(4, QLatin1Char('0'));
  qint64 raw = units * rt::Currency::kScale + four.toLongLong();
  // Half to even on the digits past the fourth decimal.
  const QString rest = frac.mid(4);
  if (!rest.isEmpty()) {
    const int first = rest.front().digitValue();
    bool beyondHalf = false;
    for (qsizetype k = 1; k < rest.size(); ++k) beyondHalf = beyondHalf || rest[k] != QLatin1Char('0');
    // Example: fraction "12355" keeps 1235 with rest "5"; raw is odd, so it becomes 1236, while
    // "12345" stays 1234.
    if (first > 5 || (first == 5 && (beyondHalf || raw % 2 != 0))) ++raw;
  }
  // The sign is applied after rounding, so negative amounts round by magnitude just as positive
  // ones do.
  return rt::Currency::fromRaw(negative ? -raw : raw);
}

qint32 Utilidades::TextoAEntero(const QString& Texto) const {
  const qint64 units = TextoAMoneda(Texto).rounded(0).raw() / rt::Currency::kScale;
  // Amounts that fit in currency but not in 32 bits raise the same overflow error.
  if (units < std::numeric_limits<qint32>::min() || units > std::numeric_limits<qint32>::max()) rt::raise(rt::errOverflow);
  return static_cast<qint32>(units);
}
