#pragma once
#include <QString>

#include "platform/runtime/Value.h"

// SQL literals, ADO data-type classes and name helpers; pure functions the data-access object delegates to.
namespace sql {

// A value as SQL literal text. `Tipo` (case ignored): "'" a quoted text (quotes inside are doubled),
// "@" a bare number, anything else the bare text. Null gives NULL ("0" for "@"). Numbers always carry a
// "." decimal point and no grouping; dates are ISO 8601 text 'yyyy-MM-ddTHH:mm:ss', read alike by the server
// under any language or date order (quoted for "'" and "@", bare otherwise). With "@" a text is read as an
// amount (Utilidades::TextoAMoneda).
QString SQLValue(const rt::Value& Valor, const QString& Tipo = QStringLiteral("'"));

// `texto` inside a LIKE pattern written with `kEscapeLike`: "\", "_" and "[" stand for themselves, and
// "%" too unless `conPorcentaje` keeps it a wildcard.
QString EscapaLike(const QString& texto, bool conPorcentaje = false);
// The clause after a pattern made with EscapaLike (with its leading blank).
inline const QString kEscapeLike = QStringLiteral(" ESCAPE '\\'");

// ADO data-type numbers.
bool adodate(int Qtype);
bool ADOText(int Qtype);
bool ADONumeric(int Qtype);
bool ADOCurrency(int Qtype);
bool ADOBoolean(int Qtype);
// "'" for dates and texts, else "".
QString ADOComilla(int Qtype);

// Name helpers (positions and "." / "->" / "[" searches as the names are written, owner.table.column).
QString StripOwner(QString& rsTblName);            // text after the first "." (caller's name rewritten)
QString stSTF(QString& rsName, bool rnPart);       // after (rnPart) / before the first "."; see .cpp
QString AddBrackets(const QString& rObjName);      // "[name]" when it holds a blank and has no "["
QString StripBrackets(const QString& rsObjName);   // drops the first and last character of "[name]"
QString StripConnect(const QString& rsTblName);    // text before " ->"
QString StripFileName(const QString& rsFileName);  // the folder part of a path (before the last "/" or "\")

}  // namespace sql
