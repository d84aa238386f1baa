/*
 * Turns values into SQL literals and supplies helpers for ADO type codes, object names and LIKE
 * patterns. SQLValue picks a form from the Tipo marker: "@" writes a number as a currency amount,
 * "'" gives a quoted literal, and any other marker gives bare text. invariantNumber and amountOf
 * supply the digits. The name helpers are independent string transforms.
 */
#include "data/SqlLiterals.h"

#include <QList>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/suite/Utilidades.h"

namespace sql {
namespace {

QString invariantNumber(const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Int: return QString::number(v.asInt());
    case rt::Value::Type::Currency: return v.asCurrency().toInvariantString();
    case rt::Value::Type::Double: {
      // The platform's digits, with the point whatever the region says.
      QString text = rt::doubleToString(v.asDouble());
      // Example: a double printed as "1,5" under a comma decimal separator becomes "1.5".
      return text.replace(rt::RegionalSettings::current().decimalSeparator, QLatin1Char('.'));
    }
    default: return QString();
  }
}

rt::Currency amountOf(const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Int: return rt::Currency::fromInt(v.asInt());
    case rt::Value::Type::Currency: return v.asCurrency();
    case rt::Value::Type::Double: return rt::Currency::fromDouble(v.asDouble());
    case rt::Value::Type::Bool: return rt::Currency::fromInt(v.asBool() ? 1 : 0);
    default: return gUtil().TextoAMoneda(v.toString());
  }
}

bool in(int value, std::initializer_list<int> list) {
  for (int x : list)
    if (x == value) return true;
  return false;
}

}  // namespace

QString SQLValue(const rt::Value& Valor, const QString& Tipo) {
  const bool number = Tipo == QLatin1String("@");
  const bool quoted = Tipo == QLatin1String("'");
  // Null gives "0" under "@" and the bare word NULL otherwise, unquoted even when Tipo is "'".
  if (Valor.isNull()) return number ? QStringLiteral("0") : QStringLiteral("NULL");
  if (Valor.isDate()) {
    const QString iso = Valor.asDate().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Dates use ISO form with a "T", quoted for "'" and "@" and bare otherwise.
    return quoted || number ? QLatin1Char('\'') + iso + QLatin1Char('\'') : iso;
  }
  if (number) return amountOf(Valor).toInvariantString();
  QString text = Valor.isNumber() ? invariantNumber(Valor) : Valor.toString();
  if (!quoted) return text;
  // Example: "O'Hara" with "'" gives 'O''Hara'; numbers under "'" are quoted too.
  return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool adodate(int Qtype) { return in(Qtype, {7, 133, 137, 134, 135, 64}); }
bool ADOText(int Qtype) { return in(Qtype, {8, 201, 203, 200, 202, 130, 129}); }
bool ADONumeric(int Qtype) { return in(Qtype, {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17}); }
bool ADOCurrency(int Qtype) { return Qtype == 6; }
bool ADOBoolean(int Qtype) { return Qtype == 11; }
QString ADOComilla(int Qtype) { return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString(); }

QString StripOwner(QString& rsTblName) {
  const qsizetype dot = rsTblName.indexOf(QLatin1Char('.'));
  // Drops everything up to the first "." and writes the result back into the caller's string:
  // "dbo.T" becomes "T", and "db.dbo.T" becomes "dbo.T".
  if (dot >= 0) rsTblName = rsTblName.mid(dot + 1);
  return rsTblName;
}

// Two-part names: the part after the first "." (rnPart) or before it (the owner; "" when there is none).
// Three parts or more: the owner is dropped, also from the caller's name.
QString stSTF(QString& rsName, bool rnPart) {
  const qsizetype first = rsName.indexOf(QLatin1Char('.'));
  const qsizetype second = first >= 0 ? rsName.indexOf(QLatin1Char('.'), first + 1) : -1;
  if (second >= 0) return StripOwner(rsName);
  // Example: "dbo.T" gives "T" with rnPart and "dbo" without; "T" gives "T" or "".
  if (rnPart) return first >= 0 ? rsName.mid(first + 1) : rsName;
  return first >= 0 ? rsName.left(first) : QString();
}

QString AddBrackets(const QString& rObjName) {
  if (rObjName.contains(QLatin1Char(' ')) && !rObjName.startsWith(QLatin1Char('['))) return QLatin1Char('[') + rObjName + QLatin1Char(']');
  return rObjName;
}

QString StripBrackets(const QString& rsObjName) {
  if (!rsObjName.startsWith(QLatin1Char('['))) return rsObjName;
  // Removes the first and last characters: "[A B]" gives "A B", and a lone "[" gives "".
  return rsObjName.size() >= 2 ? rsObjName.mid(1, rsObjName.size() - 2) : QString();
}

QString StripConnect(const QString& rsTblName) {
  const qsizetype arrow = rsTblName.indexOf(QStringLiteral("->"));
  if (arrow < 0) return rsTblName;
  // Cuts the character just before "->" as well: "T1 -> srv" gives "T1", and a leading "->" gives
  // "".
  return arrow > 0 ? rsTblName.left(arrow - 1) : QString();
}

QString StripFileName(const QString& rsFileName) {
  const qsizetype slash = std::max(rsFileName.lastIndexOf(QLatin1Char('/')), rsFileName.lastIndexOf(QLatin1Char('\\')));
  // Keeps the folder without its trailing separator, "/" or "\": "C:\a\b.txt" gives "C:\a", and a
  // bare name gives "".
  return slash >= 0 ? rsFileName.left(slash) : QString();
}

QString EscapaLike(const QString& texto, bool conPorcentaje) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    // Each \, _ and [ gets a backslash before it, and % does too unless conPorcentaje keeps it as
    // a wildcard: "a_b%" without conPorcentaje gives "a\_b\%".
    if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('[') || (!conPorcentaje && c == QLatin1Char('%')))
      r += QLatin1Char('\\');
    r += c;
  }
  return r;
}

}  // namespace sql
