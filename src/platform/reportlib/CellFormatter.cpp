/*
 * Turns report values into the text a cell prints, by the field type the definition gives.
 * formatCell picks the route: text goes through RTF stripping and printable, numbers through the
 * platform's masks via formatAsNumber, dates through asDateTime and then dateText, and Booleans
 * through a pair of texts. asNumber and asDateTime read loosely typed database values the report's
 * way, so a value of the wrong type gives 0, an invalid date or its own text rather than an error.
 */
#include "platform/reportlib/CellFormatter.h"

#include "platform/reportlib/RtfText.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RegionalSettings.h"

namespace reportlib {
namespace {

// Masks are the platform's Format number masks; a value that is no number (text, Boolean) is first read
// the report's way (asNumber) so it never raises.
QString formatAsNumber(const rt::Value& v, const QString& mask) {
  switch (v.type()) {
    case rt::Value::Type::Int:
    case rt::Value::Type::Double:
    case rt::Value::Type::Currency: return rt::formatNumber(v, mask);
    // Any other type is first read by asNumber, so true formats as 1 and text that is no number as
    // 0.
    default: return rt::formatNumber(rt::Value(asNumber(v)), mask);
  }
}

// A date in a pattern of two-digit days, months, hours, minutes and seconds, four-digit years and separators
// that are no letters ("dd/MM/yyyy"), written directly: a report formats a date a row, and Qt's general
// formatter costs more than all the rest of the cell. Any other pattern or year goes to Qt.
QString dateText(const QDateTime& dt, const QString& pattern) {
  const QDate d = dt.date();
  const QTime t = dt.time();
  // Years outside four digits would not fit the fixed two-plus-two write below, so they go to Qt.
  if (d.year() < 1000 || d.year() > 9999) return dt.toString(pattern);
  QString out;
  out.reserve(pattern.size());
  const auto two = [&out](int v) {
    out += QChar(u'0' + v / 10);
    out += QChar(u'0' + v % 10);
  };
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    // A run is the count of the same character in a row, so "yyyy" is one run of 4 and "d" a run
    // of 1.
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // Only these exact runs are written here; a letter run of another length ("d", "MMM", "yy") or
    // a quote sends the whole pattern to Qt.
    if (c == u'd' && run == 2) two(d.day());
    else if (c == u'M' && run == 2) two(d.month());
    else if (c == u'y' && run == 4) {
      two(d.year() / 100);
      two(d.year() % 100);
    } else if (c == u'H' && run == 2) two(t.hour());
    else if (c == u'm' && run == 2) two(t.minute());
    else if (c == u's' && run == 2) two(t.second());
    else if (c.isLetter() || c == u'\'') return dt.toString(pattern);
    else out.append(QStringView(pattern).mid(i, run));
    i += run;
  }
  return out;
}

}  // namespace

QString printable(const QString& text) {
  const auto control = [](char16_t c) { return (c < 0x20 && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F) || c >= 0xFFFE; };
  qsizetype i = 0;
  const qsizetype n = text.size();
  // The first pass looks for a character that needs a change; a text with none is returned
  // unchanged.
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (control(c) || QChar::isSurrogate(c)) break;
  }
  if (i == n) return text;
  QString out = text.left(i);
  out.reserve(n);
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    // A valid pair is copied whole; the first pass also stops on valid pairs, so such a text comes
    // out equal.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      out += text[i];
      out += text[++i];
    } else if (QChar::isSurrogate(c)) {
      out += QChar(QChar::ReplacementCharacter);
    } else if (c == u'\t') {
      out += u' ';
    } else if (!control(c)) {
      out += text[i];
    }
  }
  return out;
}

QDateTime asDateTime(const rt::Value& value) {
  if (value.isDate()) return value.asDate();
  if (value.isText()) {
    const QString t = value.asText().trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // Database text such as "2024-03-31 18:45:00" has a blank where ISO wants "T".
    if (!dt.isValid()) dt = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
    // Last try: the first ten characters as a date at midnight; if that fails too, the result
    // stays invalid and formatCell prints the raw text.
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
  }
  return {};
}

double asNumber(const rt::Value& value) {
  switch (value.type()) {
    case rt::Value::Type::Int: return double(value.asInt());
    case rt::Value::Type::Double: return value.asDouble();
    case rt::Value::Type::Currency: return value.asCurrency().toDouble();
    case rt::Value::Type::Bool: return value.asBool() ? 1 : 0;
    case rt::Value::Type::Text: return value.asText().toDouble();
    default: return 0;
  }
}

QString formatCell(const rt::Value& value, FieldType type, const QString& format) {
  if (value.isNull() || value.isEmpty()) return {};
  switch (type) {
    case FieldType::Text: {
      const QString text = value.toString();
      return printable(isRtf(text) ? plainTextOfRtf(text) : text);
    }
    case FieldType::Integer:
      // An Int with no mask prints its digits directly; other values, or any mask, go through a
      // mask, "0" by default, which has no decimals.
      if (value.type() == rt::Value::Type::Int && format.isEmpty()) return QString::number(value.asInt());
      return formatAsNumber(value, format.isEmpty() ? QStringLiteral("0") : format);
    case FieldType::Number:
      if (format.isEmpty()) return rt::doubleToString(asNumber(value));
      return formatAsNumber(value, format);
    case FieldType::Money: return formatAsNumber(value, format.isEmpty() ? QStringLiteral("#,##0.00") : format);
    case FieldType::Date:
    case FieldType::DateTime: {
      const QDateTime dt = asDateTime(value);
      if (!dt.isValid()) return printable(value.toString());
      const QString pattern = !format.isEmpty()         ? format
                              : type == FieldType::Date ? rt::RegionalSettings::current().shortDateFormat
                                                        : rt::RegionalSettings::current().shortDateFormat + QStringLiteral(" HH:mm");
      return dateText(dt, pattern);
    }
    case FieldType::Boolean: {
      bool b = false;
      if (value.type() == rt::Value::Type::Bool) b = value.asBool();
      else b = asNumber(value) != 0;
      // A format without "|" leaves the false text empty, since value(1) of a one-element list is
      // "".
      const QStringList texts = (format.isEmpty() ? QStringLiteral("Sí|No") : format).split(u'|');
      return b ? texts.value(0) : texts.value(1);
    }
  }
  return printable(value.toString());
}

}  // namespace reportlib
