/*
 * Turns a date text into the date literal of a report selection formula.
 */
#include "platform/suite/Utilidades.h"

#include <QDate>

#include "platform/runtime/Conversions.h"

QString Utilidades::FechaFormula(const QString& Fecha) const {
  const QString text = Fecha.trimmed();
  // ISO is tried first on the first ten characters, so a trailing time is ignored; only then the
  // regional form.
  QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) {
    const std::optional<QDateTime> regional = rt::parseRegionalDate(text);
    if (regional) date = regional->date();
  }
  if (!date.isValid()) rt::raise(rt::errTypeMismatch);
  return QStringLiteral("Date(%1,%2,%3)")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}
