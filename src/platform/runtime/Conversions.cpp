#include "platform/runtime/Conversions.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"

namespace rt {
namespace {

// Only space, tab, newline and carriage return count; Val removes them anywhere in the text, not
// only at its ends.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// "&H" / "&O" numbers: 16-bit values wrap like the platform's integers, then 32-bit ones. Beyond 32 bits
// raises overflow, or gives nullopt when `overflowIsNoNumber` (a test such as IsNumeric must not raise).
std::optional<double> parseRadix(const QString& t, qsizetype start, qsizetype* end, bool overflowIsNoNumber = false) {
  // The text needs '&' and a kind letter at `start`; digits are then read until the first one that
  // does not fit the base, so "&H1G" reads 1 with `end` at 'G', and "&O9" has no digit and is no
  // number.
  if (start + 1 >= t.size() || t[start] != QLatin1Char('&')) return std::nullopt;
  const QChar kind = t[start + 1].toUpper();
  const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
  if (base == 0) return std::nullopt;
  qsizetype i = start + 2;
  quint64 v = 0;
  bool any = false;
  for (; i < t.size(); ++i) {
    bool ok = false;
    const int d = QString(t[i]).toInt(&ok, base);
    if (!ok) break;
    v = v * base + d;
    // The check runs after each digit, so a value passes 32 bits at the digit that takes it there.
    if (v > 0xFFFFFFFFULL) {
      if (overflowIsNoNumber) return std::nullopt;
      raise(errOverflow);
    }
    any = true;
  }
  if (!any) return std::nullopt;
  if (end) *end = i;
  // Example: &H7FFF gives 32767, &H8000 gives -32768, &HFFFF gives -1, &H10000 takes the 32-bit
  // rule and gives 65536, and &HFFFFFFFF gives -1.
  if (v <= 0xFFFF) return v > 0x7FFF ? double(qint64(v) - 0x10000) : double(v);
  return v > 0x7FFFFFFF ? double(qint64(v) - 0x100000000LL) : double(v);
}

// Builds a plain invariant number text ("-1234.5e3") from a regional one; empty when it is no number.
QString regionalToInvariant(const QString& text) {
  // Accepts parentheses or one sign at either end, each negative flipping the result, and a
  // currency symbol before or after the sign. Thousands separators are skipped only after the
  // first digit. Example with ',' as decimal and '.' as thousands: "(1.234,5-)" gives "1234.5",
  // since the two negatives cancel.
  const RegionalSettings& rs = RegionalSettings::current();
  QString t = text.trimmed();
  if (t.isEmpty()) return {};
  bool negative = false;
  if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
    negative = true;
    t = t.mid(1, t.size() - 2).trimmed();
  }
  if (!rs.currencySymbol.isEmpty() && t.startsWith(rs.currencySymbol)) t = t.mid(rs.currencySymbol.size()).trimmed();
  if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
    if (t[0] == QLatin1Char('-')) negative = !negative;
    t = t.mid(1).trimmed();
  } else if (!t.isEmpty() && (t.back() == QLatin1Char('-') || t.back() == QLatin1Char('+'))) {
    if (t.back() == QLatin1Char('-')) negative = !negative;
    t.chop(1);
  }
  if (!rs.currencySymbol.isEmpty() && t.startsWith(rs.currencySymbol)) t = t.mid(rs.currencySymbol.size()).trimmed();
  QString out;
  if (negative) out += QLatin1Char('-');
  qsizetype i = 0;
  int digits = 0;
  for (; i < t.size(); ++i) {
    if (t[i].isDigit()) {
      out += t[i];
      ++digits;
    } else if (t[i] == rs.thousandsSeparator && digits > 0) continue;
    else break;
  }
  if (i < t.size() && t[i] == rs.decimalSeparator) {
    out += QLatin1Char('.');
    for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits) out += t[i];
  }
  // Digits on either side of the decimal separator count, so ",5" is a number but "-" or "," alone
  // is not.
  if (digits == 0) return {};
  if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
    out += QLatin1Char('e');
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) out += t[i++];
    int expDigits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++expDigits) out += t[i];
    if (expDigits == 0) return {};
  }
  // Anything left over, such as a second decimal separator or letters, makes the whole text no
  // number.
  return i == t.size() ? out : QString();
}

// Years of one or two digits pivot at 30: 29 gives 2029 and 30 gives 1930. Longer ones stand as
// written, so "0029" stays year 29 and parseRegionalDate then refuses it.
int yearOf(int value, int digits) {
  if (digits <= 2) return value < 30 ? 2000 + value : 1900 + value;
  return value;
}

}  // namespace

// Blanks are removed first, so "1 2 3" reads 123. Then come an optional sign, digits with at most
// one '.', and an exponent only when it has digits: "12e" reads 12 and "1.5d2" reads 150. Text
// starting with '&' is read only as a radix number, or 0.
double Val(const QString& text) {
  QString t;
  t.reserve(text.size());
  for (QChar c : text)
    if (!isBlank(c)) t += c;
  if (t.startsWith(QLatin1Char('&'))) {
    qsizetype end = 0;
    if (auto v = parseRadix(t, 0, &end)) return *v;
    return 0;
  }
  qsizetype i = 0;
  QString num;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) num += t[i++];
  int digits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digits) num += t[i];
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    num += t[i++];
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) num += t[i];
  }
  if (digits == 0) return 0;
  if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
    qsizetype j = i + 1;
    QString exp = QStringLiteral("e");
    if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))) exp += t[j++];
    int expDigits = 0;
    for (; j < t.size() && t[j].isDigit(); ++j, ++expDigits) exp += t[j];
    if (expDigits > 0) num += exp;
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  // A value beyond double range ("1e400") is caught by the isinf test and raises overflow; any
  // other unreadable number gives 0.
  if (!ok || !std::isfinite(v)) {
    if (std::isinf(v)) raise(errOverflow);
    return 0;
  }
  return v;
}

// Radix text must be read to its very end and never raises here, since its overflow gives nullopt:
// "&HFF" gives 255, while "&HFF x" is no number.
std::optional<double> parseRegionalNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('&'))) {
    qsizetype end = 0;
    auto v = parseRadix(t, 0, &end, true);
    if (v && end == t.size()) return v;
    return std::nullopt;
  }
  const QString inv = regionalToInvariant(text);
  if (inv.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = inv.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QDateTime> parseRegionalDate(const QString& text) {
  // Matches a date of three numeric parts split by '/', '-' or '.', a time h:mm with optional
  // seconds and an a/p marker such as "a.m." or "PM", or both with blanks or 'T' between; the '^'
  // alternative lets a time stand alone.
  static const QRegularExpression re(QStringLiteral(
      R"(^\s*(?:(\d{1,4})\s*[/\-.]\s*(\d{1,2})\s*[/\-.]\s*(\d{1,4}))?(?:(?:^|\s+|T)(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?\s*(?:([aApP])\.?\s*[mM]\.?)?)?\s*$)"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const bool hasDate = m.capturedLength(1) > 0;
  const bool hasTime = m.capturedLength(4) > 0;
  if (!hasDate && !hasTime) return std::nullopt;
  // A time alone sits on the date of serial 0.
  QDate date = zeroDate().date();
  if (hasDate) {
    const QString parts[3] = {m.captured(1), m.captured(2), m.captured(3)};
    int day = 0, month = 0, year = 0;
    // A first part of three or four digits means year, month, day. Otherwise the first 'd' or 'M'
    // of the short date format decides which comes first, and a format with neither puts the month
    // first.
    if (parts[0].size() >= 3) {  // year first (ISO)
      year = parts[0].toInt();
      month = parts[1].toInt();
      day = parts[2].toInt();
    } else {
      // A three-digit last part, as in "1/2/123", is no date.
      if (parts[2].size() == 3) return std::nullopt;
      const QString& f = RegionalSettings::current().shortDateFormat;
      const qsizetype dPos = f.indexOf(QLatin1Char('d')), mPos = f.indexOf(QLatin1Char('M'));
      const bool dayFirst = dPos >= 0 && (mPos < 0 || dPos < mPos);
      day = (dayFirst ? parts[0] : parts[1]).toInt();
      month = (dayFirst ? parts[1] : parts[0]).toInt();
      year = yearOf(parts[2].toInt(), int(parts[2].size()));
    }
    date = QDate(year, month, day);
    // QDate refuses impossible days such as 31 February; years before 100 are refused too.
    if (!date.isValid() || year < 100) return std::nullopt;
  }
  QTime time(0, 0);
  if (hasTime) {
    int h = m.captured(4).toInt();
    const int mi = m.captured(5).toInt();
    const int s = m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0;
    if (m.capturedLength(7) > 0) {
      // With a marker the hour must be 1 to 12: "12:30 a.m." is 00:30, "12:30 PM" stays 12:30 and
      // "1:05 PM" is 13:05.
      if (h < 1 || h > 12) return std::nullopt;
      const bool pm = m.captured(7).toUpper() == QLatin1String("P");
      h = (h % 12) + (pm ? 12 : 0);
    }
    time = QTime(h, mi, s);
    // QTime refuses hours above 23 and minutes or seconds above 59.
    if (!time.isValid()) return std::nullopt;
  }
  return localDateTime(date, time);
}

// Only an exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor
// is -3 with diff 0.5, and fmod(-3, 2) is -1, so the result is -2.
double roundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Negative digits raise invalid call; more than 22 digits, a non-finite value or a scaled value
// above 1e18 is returned as it is. Example: Round(0.125, 2) scales to 12.5, whose floor 12 is
// even, giving 0.12, while 0.375 scales to 37.5, rounds to 38 and gives 0.38.
double Round(double v, int digits) {
  if (digits < 0) raise(errInvalidCall);
  if (digits == 0) return roundHalfEven(v);
  if (digits > 22 || !std::isfinite(v)) return v;
  // long double keeps v * 10^digits exact for the usual digit counts, so a half is a real half.
  long double scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  const long double x = static_cast<long double>(v) * scale;
  if (std::fabs(x) > 1e18L) return v;
  const long double f = std::floor(x);
  const long double diff = x - f;
  long double r = f;
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) r = f + 1;
  return static_cast<double>(r / scale);
}

QString doubleToString(double v) {
  if (v == 0) return QStringLiteral("0");
  if (std::isnan(v)) return QStringLiteral("NaN");
  QString s = QString::asprintf("%.15G", v);
  // The platform writes two-digit exponents at least ("1E+15", "1,5E-06"); printf does the same.
  s.replace(QLatin1Char('.'), RegionalSettings::current().decimalSeparator);
  return s;
}

QDateTime zeroDate() { return localDateTime(QDate(1899, 12, 30)); }

// Before the base the fraction is subtracted from the negative day count: 29 December 1899 at
// 18:00 is -1 - 0.75 = -1.75.
double toOleDate(const QDateTime& dt) {
  const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
  const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? days + frac : days - frac;
}

QDateTime fromOleDate(double serial) {
  // Serials from -657434 up to just below 2958466 are accepted; anything else, NaN and infinity
  // included, raises overflow.
  if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0) raise(errOverflow);
  const double whole = std::trunc(serial);
  // The fraction is taken by magnitude, since a negative serial's fraction also counts forward
  // from midnight. Rounding to whole seconds can reach a full day, which moves one day away from
  // the base: 0.999999999 gives day 1 at 00:00, and -1.999999999 gives day -2 at 00:00.
  qint64 ms = std::llround(std::fabs(serial - whole) * 86400000.0);
  ms = (ms + 500) / 1000 * 1000;  // the platform's dates hold whole seconds
  qint64 days = static_cast<qint64>(whole);
  if (ms >= 86400000) {
    ms -= 86400000;
    days += serial < 0 ? -1 : 1;
  }
  return localDateTime(QDate(1899, 12, 30).addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Midnight on the date of serial 0 is written as the short date, since the time alone is written
// only when the time is not midnight.
QString dateToString(const QDateTime& dt) {
  const RegionalSettings& rs = RegionalSettings::current();
  const bool noTime = dt.time() == QTime(0, 0);
  const bool noDate = dt.date() == QDate(1899, 12, 30);
  if (noDate && !noTime) return dt.time().toString(rs.longTimeFormat);
  if (noTime) return dt.date().toString(rs.shortDateFormat);
  return dt.date().toString(rs.shortDateFormat) + QLatin1Char(' ') + dt.time().toString(rs.longTimeFormat);
}

// Empty gives an empty text; booleans use the regional true and false texts.
QString CStr(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty: return QString();
    case Value::Type::Null: raise(errInvalidNull);
    case Value::Type::Bool: {
      const RegionalSettings& rs = RegionalSettings::current();
      return v.asBool() ? rs.trueText : rs.falseText;
    }
    case Value::Type::Int: return QString::number(v.asInt());
    case Value::Type::Double: return doubleToString(v.asDouble());
    case Value::Type::Currency: return v.asCurrency().toString();
    case Value::Type::Text: return v.asText();
    case Value::Type::Date: return dateToString(v.asDate());
  }
  return QString();
}

// True is -1, as the platform's booleans are. Text is tried as a regional number, then as the
// regional or English true or false word in any case, and otherwise raises type mismatch; a Date
// gives its serial.
double CDbl(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty: return 0;
    case Value::Type::Null: raise(errInvalidNull);
    case Value::Type::Bool: return v.asBool() ? -1 : 0;
    case Value::Type::Int: return static_cast<double>(v.asInt());
    case Value::Type::Double: return v.asDouble();
    case Value::Type::Currency: return v.asCurrency().toDouble();
    case Value::Type::Text: {
      if (auto d = parseRegionalNumber(v.asText())) return *d;
      const RegionalSettings& rs = RegionalSettings::current();
      const QString t = v.asText().trimmed();
      if (t.compare(rs.trueText, Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1;
      if (t.compare(rs.falseText, Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0;
      raise(errTypeMismatch);
    }
    case Value::Type::Date: return toOleDate(v.asDate());
  }
  return 0;
}

// An Int is range-checked directly, without passing through double; other values round half to
// even first, so 2.5 gives 2. The negated test also sends NaN to overflow.
qint32 CLng(const Value& v) {
  if (v.type() == Value::Type::Int) {
    const qint64 i = v.asInt();
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max()) raise(errOverflow);
    return static_cast<qint32>(i);
  }
  const double r = roundHalfEven(CDbl(v));
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(errOverflow);
  return static_cast<qint32>(r);
}

// Example: 32767.5 rounds to the even 32768 and raises overflow.
qint16 CInt(const Value& v) {
  const double r = v.type() == Value::Type::Int ? static_cast<double>(v.asInt()) : roundHalfEven(CDbl(v));
  if (!(r >= -32768.0 && r <= 32767.0)) raise(errOverflow);
  return static_cast<qint16>(r);
}

// Plain decimal text goes through Currency::parseInvariant, so "922337203685477.5807" is read
// exactly; too large an amount raises overflow. Text with an exponent, radix text or words such as
// "True" fall back to CDbl.
Currency CCur(const Value& v) {
  switch (v.type()) {
    case Value::Type::Currency: return v.asCurrency();
    case Value::Type::Int: return Currency::fromInt(v.asInt());
    case Value::Type::Text: {
      // Exact decimal reading: a long amount keeps its last digits.
      const QString inv = regionalToInvariant(v.asText());
      if (!inv.isEmpty() && !inv.contains(QLatin1Char('e'))) {
        if (auto c = Currency::parseInvariant(inv)) return *c;
        raise(errOverflow);
      }
      return Currency::fromDouble(CDbl(v));
    }
    default: return Currency::fromDouble(CDbl(v));
  }
}

// Text is tried as a date first and then as a regional number taken as a serial, so "2,5" with ','
// as decimal is 1 January 1900 at 12:00; other types become serials through CDbl.
QDateTime CDate(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty: return zeroDate();
    case Value::Type::Null: raise(errInvalidNull);
    case Value::Type::Date: return v.asDate();
    case Value::Type::Text: {
      if (auto dt = parseRegionalDate(v.asText())) return *dt;
      if (auto d = parseRegionalNumber(v.asText())) return fromOleDate(*d);
      raise(errTypeMismatch);
    }
    default: return fromOleDate(CDbl(v));
  }
}

// Dates raise type mismatch; any other value is true when its CDbl is non-zero, so non-numeric
// text raises through CDbl.
bool CBool(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty: return false;
    case Value::Type::Null: raise(errInvalidNull);
    case Value::Type::Bool: return v.asBool();
    case Value::Type::Date: raise(errTypeMismatch);
    default: return CDbl(v) != 0;
  }
}

// Empty and Bool count as numeric, while Null and Date do not; text "True" is not numeric here
// even though CDbl reads it as -1.
bool IsNumeric(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::Double:
    case Value::Type::Currency: return true;
    case Value::Type::Text: return parseRegionalNumber(v.asText()).has_value();
    default: return false;
  }
}

// A numeric text that CDate would read as a serial is not a date here.
bool IsDate(const Value& v) {
  if (v.isDate()) return true;
  return v.isText() && parseRegionalDate(v.asText()).has_value();
}

}  // namespace rt
