#pragma once
#include <QDateTime>
#include <QString>

#include "platform/reportlib/ReportDefinition.h"
#include "platform/runtime/Value.h"

namespace reportlib {

// The text a value prints as. Formats: a Qt date pattern for dates ("dd/MM/yyyy"), a number mask for
// numbers ("0", "#,##0", "#,##0.00": "," groups thousands, the zeros after "." are the decimals; regional
// separators), "yes|no" texts for Booleans. Null and Empty print as "".
QString formatCell(const rt::Value& value, FieldType type, const QString& format);

// A text as every output can carry it: control characters dropped (line breaks kept, a tab made a blank),
// the noncharacters U+FFFE and U+FFFF dropped, a lone surrogate replaced by U+FFFD. Every text a report
// prints from its data passes here.
QString printable(const QString& text);

// A value read from a database as a date: a date value, or ISO text ("2024-03-31", "2024-03-31 18:45:00").
QDateTime asDateTime(const rt::Value& value);

// A numeric value as double, 0 when it is none (sums of report totals).
double asNumber(const rt::Value& value);

}  // namespace reportlib
