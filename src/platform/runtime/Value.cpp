#include "platform/runtime/Value.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/LocalZone.h"

namespace rt {

namespace {
// Every program that makes a date links this file: the zone is pinned before any date is made.
[[maybe_unused]] const bool kZonePinned = (pinLocalZone(), true);
}  // namespace

QDateTime localDateTime(const QDate& date, const QTime& time) {
  QDateTime dt(date, time);
  if (!dt.isValid() && date.isValid() && time.isValid()) dt = QDateTime(date, time, Qt::UTC);
  return dt;
}

QString Value::toString() const { return isNull() ? QString() : CStr(*this); }
double Value::toDouble() const { return CDbl(*this); }
qint64 Value::toInt() const { return CLng(*this); }
Currency Value::toCurrency() const { return CCur(*this); }
bool Value::toBool() const { return CBool(*this); }
QDateTime Value::toDate() const { return CDate(*this); }

}  // namespace rt
