/*
 * Keeps one process-wide RegionalSettings that starts as the Argentine defaults and is replaced
 * whole by `setCurrent`. `fromLocale` builds a set from a QLocale: separators, a normalised short
 * date, a 24-hour long time, currency digits and spacing, and the Boolean words. The date and time
 * separators used by format masks are not stored; they are read from the stored formats with
 * `firstNonLetter`.
 */
#include "platform/runtime/RegionalSettings.h"

#include <QLocale>
#include <algorithm>

namespace rt {
namespace {

RegionalSettings& currentSettings() {
  static RegionalSettings rs = RegionalSettings::argentina();
  return rs;
}

// Skips text inside single quotes and returns the first character that is neither a letter nor a
// space: "dd/MM/yyyy" gives "/", "HH.mm" gives ".", and a format of only letters and spaces gives
// the fallback.
QChar firstNonLetter(const QString& format, QChar fallback) {
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    else if (!quoted && !c.isLetter() && !c.isSpace()) return c;
  }
  return fallback;
}

// Qt's short formats often use one-letter fields and two-digit years; dates in this program are always
// written with two-digit day and month and a four-digit year, so that no century is lost.
QString normalizedDateFormat(const QString& qtFormat) {
  // The first "d", "M" and "y" fix the field order: "M/d/yy" gives positions 2, 0 and 4, sorted M,
  // d, y, and so "MM/dd/yyyy".
  int dPos = qtFormat.indexOf(QLatin1Char('d'));
  int mPos = qtFormat.indexOf(QLatin1Char('M'));
  int yPos = qtFormat.indexOf(QLatin1Char('y'));
  if (dPos < 0 || mPos < 0 || yPos < 0) return QStringLiteral("dd/MM/yyyy");
  const QChar sep = firstNonLetter(qtFormat, QLatin1Char('/'));
  struct Field {
    int pos;
    QString text;
  };
  Field f[3] = {{dPos, QStringLiteral("dd")}, {mPos, QStringLiteral("MM")}, {yPos, QStringLiteral("yyyy")}};
  std::sort(std::begin(f), std::end(f), [](const Field& a, const Field& b) { return a.pos < b.pos; });
  return f[0].text + sep + f[1].text + sep + f[2].text;
}

}  // namespace

QChar RegionalSettings::dateSeparator() const { return firstNonLetter(shortDateFormat, QLatin1Char('/')); }
QChar RegionalSettings::timeSeparator() const { return firstNonLetter(longTimeFormat, QLatin1Char(':')); }

RegionalSettings RegionalSettings::argentina() { return RegionalSettings{}; }

RegionalSettings RegionalSettings::pointDecimal() {
  RegionalSettings rs;
  rs.decimalSeparator = QLatin1Char('.');
  rs.thousandsSeparator = QLatin1Char(',');
  rs.shortDateFormat = QStringLiteral("MM/dd/yyyy");
  rs.currencySymbolSpace = false;
  rs.localeName = QStringLiteral("en_US");
  rs.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
  rs.trueText = QStringLiteral("True");
  rs.falseText = QStringLiteral("False");
  return rs;
}

RegionalSettings RegionalSettings::fromSystem() { return fromLocale(QLocale::system()); }

RegionalSettings RegionalSettings::fromLocale(const QLocale& loc) {
  RegionalSettings rs;
  // The returned value is the default-constructed one, unchanged.
  if (loc.language() == QLocale::C) return rs;  // no locale configured: keep the Argentine workstation
  const QString dp = loc.decimalPoint();
  const QString gs = loc.groupSeparator();
  if (!dp.isEmpty()) rs.decimalSeparator = dp.at(0);
  if (!gs.isEmpty()) rs.thousandsSeparator = gs.at(0);
  // A group separator equal to the decimal one would make numbers ambiguous, so the other of ","
  // and "." is used.
  if (rs.thousandsSeparator == rs.decimalSeparator)
    rs.thousandsSeparator = rs.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  rs.shortDateFormat = normalizedDateFormat(loc.dateFormat(QLocale::ShortFormat));
  // Only the separator is taken from the locale; the long time is always 24-hour with seconds.
  const QChar ts = firstNonLetter(loc.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
  rs.longTimeFormat = QStringLiteral("HH") + ts + QStringLiteral("mm") + ts + QStringLiteral("ss");
  rs.longDateFormat = loc.dateFormat(QLocale::LongFormat);
  rs.localeName = loc.name();
  rs.currencySymbol = loc.currencySymbol();
  // Formats 1.0 as money and counts the digits after the last decimal separator: "$ 1,00" gives 2
  // digits and a spaced symbol, and a text with no separator gives 0.
  const QString money = loc.toCurrencyString(1.0);
  const qsizetype point = money.lastIndexOf(rs.decimalSeparator);
  int digits = 0;
  if (point >= 0)
    for (qsizetype i = point + 1; i < money.size() && money.at(i).isDigit(); ++i) ++digits;
  rs.currencyDigits = digits;
  rs.currencySymbolSpace = money.contains(QLatin1Char(' ')) || money.contains(QChar(0x00A0));
  // Spanish locales keep "Verdadero"/"Falso".
  if (loc.language() != QLocale::Spanish) {
    rs.trueText = QStringLiteral("True");
    rs.falseText = QStringLiteral("False");
  }
  return rs;
}

const RegionalSettings& RegionalSettings::current() { return currentSettings(); }
// Assigns into the static, so a reference taken from `current()` sees the new values.
void RegionalSettings::setCurrent(const RegionalSettings& rs) { currentSettings() = rs; }

}  // namespace rt
