#pragma once
#include <QDateTime>
#include <QString>

#include "platform/runtime/Value.h"

namespace rt {

// The platform's Format(value, mask) with the regional settings.
// Number masks: "0" digit or zero, "#" digit or nothing, "." the decimal separator, "," between digit
// placeholders the thousands grouping ("," just before the point divides by 1000), "%" percent,
// "E+"/"E-" followed by "0"s the scientific form ("0.00E+00"), up to three ";" sections (positive;negative;zero), "\x" and "quoted"
// literals; other characters are kept. Halves round away from zero on the number's 15-digit decimal form (Format's rounding, not Round's).
// Date masks: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after h/hh or before s),
// yy yyyy y (day of year), h hh (24-hour unless AM/PM, am/pm, A/P, a/p or AMPM is present), n nn, s ss,
// q, w, c; "/" and ":" are the regional date and time separators.
// Named formats: "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off", "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time". Text masks ">" and "<" change the letter case.
// Null and Empty give "" (Empty with a number mask is 0); a text that is no number or date comes back
// unchanged; no mask gives CStr.
QString Format(const Value& v, const QString& mask = QString());

// The two halves of Format, for callers that already hold the kind of value.
QString formatNumber(const Value& number, const QString& mask);
QString formatDate(const QDateTime& dt, const QString& mask);

}  // namespace rt
