/*
 * Forwards DB_Dll's type tests and object-name helpers to the sql helpers. The type tests take the
 * ADO type as a Value and turn it into a number with tipoAdo first; the name helpers and SQLValue
 * pass their arguments straight on.
 */
#include "data/DB_Dll.h"
#include "data/SqlLiterals.h"
#include "platform/runtime/Conversions.h"

namespace {
// An empty or null Value gives type 0; anything else is read as text with rt::Val and cast to int,
// so 7 and "7" both give 7.
int tipoAdo(const rt::Value& v) {
  if (v.isEmpty() || v.isNull()) return 0;
  return static_cast<int>(rt::Val(v.toString()));
}
}  // namespace

// All six type tests share this conversion, so an empty Qtype is always asked about as type 0.
bool DB_Dll::adodate(const rt::Value& Qtype) const { return sql::adodate(tipoAdo(Qtype)); }
QString DB_Dll::ADOComilla(const rt::Value& Qtype) const { return sql::ADOComilla(tipoAdo(Qtype)); }
bool DB_Dll::ADOText(const rt::Value& Qtype) const { return sql::ADOText(tipoAdo(Qtype)); }
bool DB_Dll::ADONumeric(const rt::Value& Qtype) const { return sql::ADONumeric(tipoAdo(Qtype)); }
bool DB_Dll::ADOCurrency(const rt::Value& Qtype) const { return sql::ADOCurrency(tipoAdo(Qtype)); }
bool DB_Dll::ADOBoolean(const rt::Value& Qtype) const { return sql::ADOBoolean(tipoAdo(Qtype)); }

// stSTF and StripOwner hand the caller's own string on by non-const reference.
QString DB_Dll::stSTF(QString& rsName, bool rnPart) const { return sql::stSTF(rsName, rnPart); }
QString DB_Dll::AddBrackets(const QString& rObjName) const { return sql::AddBrackets(rObjName); }
QString DB_Dll::StripConnect(const QString& rsTblName) const { return sql::StripConnect(rsTblName); }
QString DB_Dll::StripBrackets(const QString& rsObjName) const { return sql::StripBrackets(rsObjName); }
QString DB_Dll::StripOwner(QString& rsTblName) const { return sql::StripOwner(rsTblName); }
QString DB_Dll::StripFileName(const QString& rsFileName) const { return sql::StripFileName(rsFileName); }

// The helper's result is wrapped back into an rt::Value.
rt::Value DB_Dll::SQLValue(const rt::Value& Valor, const QString& Tipo) const { return rt::Value(sql::SQLValue(Valor, Tipo)); }
