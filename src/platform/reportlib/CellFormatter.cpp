#include "platform/reportlib/CellFormatter.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"

namespace reportlib {
namespace {

QString groupThousands(const QString& digits, QChar sep) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

QString formatNumber(double v, const QString& mask) {
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  const int dot = int(mask.indexOf(u'.'));
  const int decimals = dot < 0 ? 0 : int(mask.size()) - dot - 1;
  const bool grouped = mask.contains(u',');
  const bool negative = v < 0;
  QString text = QString::number(std::fabs(v), 'f', decimals);
  QString whole = text, frac;
  if (decimals > 0) {
    whole = text.left(text.size() - decimals - 1);
    frac = text.right(decimals);
  }
  if (grouped) whole = groupThousands(whole, rs.thousandsSeparator);
  QString out = (negative && text.toDouble() != 0) ? QStringLiteral("-") : QString();
  out += whole;
  if (decimals > 0) out += rs.decimalSeparator + frac;
  return out;
}

}  // namespace

QDateTime asDateTime(const rt::Value& value) {
  if (value.isDate()) return value.asDate();
  if (value.isText()) {
    const QString t = value.asText().trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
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
    case FieldType::Text: return value.toString();
    case FieldType::Integer:
      if (value.type() == rt::Value::Type::Int && format.isEmpty()) return QString::number(value.asInt());
      return formatNumber(asNumber(value), format.isEmpty() ? QStringLiteral("0") : format);
    case FieldType::Number:
      if (format.isEmpty()) return rt::doubleToString(asNumber(value));
      return formatNumber(asNumber(value), format);
    case FieldType::Money:
      if (value.type() == rt::Value::Type::Currency && format.isEmpty())
        return formatNumber(value.asCurrency().toDouble(), QStringLiteral("#,##0.00"));
      return formatNumber(asNumber(value), format.isEmpty() ? QStringLiteral("#,##0.00") : format);
    case FieldType::Date:
    case FieldType::DateTime: {
      const QDateTime dt = asDateTime(value);
      if (!dt.isValid()) return value.toString();
      const QString pattern = !format.isEmpty() ? format
                              : type == FieldType::Date ? rt::RegionalSettings::current().shortDateFormat
                                                        : rt::RegionalSettings::current().shortDateFormat + QStringLiteral(" HH:mm");
      return dt.toString(pattern);
    }
    case FieldType::Boolean: {
      bool b = false;
      if (value.type() == rt::Value::Type::Bool) b = value.asBool();
      else b = asNumber(value) != 0;
      const QStringList texts = (format.isEmpty() ? QStringLiteral("Sí|No") : format).split(u'|');
      return b ? texts.value(0) : texts.value(1);
    }
  }
  return value.toString();
}

}  // namespace reportlib
