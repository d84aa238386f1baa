#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/runtime/Value.h"

// The platform's conversion functions, with the same rules and names.
namespace rt {

// Leading number of a text: blanks skipped, "." as decimal point whatever the region, "&H"/"&O" prefixes,
// stops at the first character that does not fit; "" or no number gives 0.
double Val(const QString& text);

// CStr / CDbl / CLng / CInt / CCur / CDate / CBool: regional conversions; errors raise VbError (13, 6, 94).
QString CStr(const Value& v);
double CDbl(const Value& v);
qint32 CLng(const Value& v);
qint16 CInt(const Value& v);
Currency CCur(const Value& v);
QDateTime CDate(const Value& v);
bool CBool(const Value& v);

// Round half to even at `digits` decimals (VB's Round).
double Round(double v, int digits = 0);
// Half-to-even rounding of a double to a whole number.
double roundHalfEven(double v);

// IsNumeric / IsDate with the regional settings.
bool IsNumeric(const Value& v);
bool IsDate(const Value& v);

// Regional number parse: optional sign, thousands separators, the decimal separator, an exponent;
// blanks around are allowed. nullopt when the text is no number.
std::optional<double> parseRegionalNumber(const QString& text);
// Regional date (and optional time) parse; nullopt when the text is no date.
std::optional<QDateTime> parseRegionalDate(const QString& text);

// The platform's text of a double: up to 15 significant digits, regional decimal separator,
// no grouping, exponent form beyond 1E15 / below 1E-5.
QString doubleToString(double v);

// The platform's date serial: days since 30 December 1899, the time as the fraction of a day
// (for days before the base the fraction still adds time: -1.25 is 29 December 1899, 06:00).
double toOleDate(const QDateTime& dt);
QDateTime fromOleDate(double serial);  // raises 6 outside the years 100..9999
// The date of serial 0 (30 December 1899, 00:00): what an empty date converts to.
QDateTime zeroDate();

// Text of a date as CStr writes it: the short date, the long time, or both ("dd/MM/yyyy HH:mm:ss"),
// leaving out a midnight time and the date of serial 0.
QString dateToString(const QDateTime& dt);

}  // namespace rt
