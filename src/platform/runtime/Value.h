#pragma once
#include <QDateTime>
#include <QString>
#include <variant>

#include "platform/runtime/Currency.h"

namespace rt {

// A date and time as the platform kept them, without a time zone: local time, except that a wall-clock time
// the local zone skips (a daylight-saving gap, midnight on some days) keeps its fields in UTC form instead of
// becoming an invalid date.
QDateTime localDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// A Variant as the original code used it: Empty, Null and "" are three different things.
class Value {
 public:
  enum class Type { Empty, Null, Bool, Int, Double, Currency, Text, Date };

  Value() = default;  // Empty
  static Value null() {
    Value v;
    v.m_data = NullTag{};
    return v;
  }
  Value(bool b) : m_data(b) {}
  Value(int i) : m_data(static_cast<qint64>(i)) {}
  Value(qint64 i) : m_data(i) {}
  Value(double d) : m_data(d) {}
  Value(Currency c) : m_data(c) {}
  Value(const QString& s) : m_data(s) {}
  Value(const char* s) : m_data(QString::fromUtf8(s)) {}
  Value(const QDateTime& dt) : m_data(dt) {}
  Value(const QDate& d) : m_data(localDateTime(d)) {}

  Type type() const { return static_cast<Type>(m_data.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isNull() const { return type() == Type::Null; }
  bool isText() const { return type() == Type::Text; }
  bool isDate() const { return type() == Type::Date; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Double || type() == Type::Currency; }

  // Direct access; the caller checked the type.
  bool asBool() const { return std::get<bool>(m_data); }
  qint64 asInt() const { return std::get<qint64>(m_data); }
  double asDouble() const { return std::get<double>(m_data); }
  Currency asCurrency() const { return std::get<Currency>(m_data); }
  const QString& asText() const { return std::get<QString>(m_data); }
  const QDateTime& asDate() const { return std::get<QDateTime>(m_data); }

  // The platform's text form (CStr) with Null and Empty as "" (what TextoNoNulo gives).
  QString toString() const;
  // Numeric conversions of the platform: texts are read with the regional separators;
  // a text that is no number throws VbError 13, Null throws 94, Empty is 0.
  double toDouble() const;
  qint64 toInt() const;  // CLng: half to even, 32-bit range
  Currency toCurrency() const;
  bool toBool() const;
  QDateTime toDate() const;  // CDate

  // Identity of type and value (Empty == Empty, Null == Null); for tests and look-ups, not VB's "=".
  bool operator==(const Value& o) const { return m_data == o.m_data; }

 private:
  struct NullTag {
    bool operator==(const NullTag&) const { return true; }
  };
  std::variant<std::monostate, NullTag, bool, qint64, double, Currency, QString, QDateTime> m_data;
};

}  // namespace rt
