#pragma once
#include <QString>

class QLocale;

namespace rt {

// The workstation's regional settings: what the platform used when it turned numbers and dates into text
// and back. One current instance; tests replace it to run under both decimal separators.
struct RegionalSettings {
  QChar decimalSeparator = QLatin1Char(',');
  QChar thousandsSeparator = QLatin1Char('.');
  QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // Qt date format
  QString longTimeFormat = QStringLiteral("HH:mm:ss");     // Qt time format
  int currencyDigits = 2;
  QString currencySymbol = QStringLiteral("$");
  bool currencySymbolSpace = true;                                         // "$ 1.234,50" rather than "$1,234.50"
  QString localeName = QStringLiteral("es_AR");                            // month and weekday names
  QString longDateFormat = QStringLiteral("dddd, d 'de' MMMM 'de' yyyy");  // Qt date format
  QString trueText = QStringLiteral("Verdadero");                          // CStr of a Boolean
  QString falseText = QStringLiteral("Falso");

  // Separators as the "/" and ":" of a format mask stand for them.
  QChar dateSeparator() const;
  QChar timeSeparator() const;

  // Argentine workstation: "1.234,56", dd/MM/yyyy.
  static RegionalSettings argentina();
  // A workstation with "." for decimals: "1,234.56", MM/dd/yyyy.
  static RegionalSettings pointDecimal();
  // Read from the system locale (LC_NUMERIC / LC_TIME through QLocale::system()).
  static RegionalSettings fromSystem();
  // The same from any locale; the C locale (nothing configured) gives the Argentine workstation.
  static RegionalSettings fromLocale(const QLocale& loc);

  static const RegionalSettings& current();
  static void setCurrent(const RegionalSettings& rs);
};

// Sets the regional settings for the lifetime of a scope (tests).
class ScopedRegionalSettings {
 public:
  explicit ScopedRegionalSettings(const RegionalSettings& rs) : m_saved(RegionalSettings::current()) { RegionalSettings::setCurrent(rs); }
  ~ScopedRegionalSettings() { RegionalSettings::setCurrent(m_saved); }
  ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
  ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

 private:
  RegionalSettings m_saved;
};

}  // namespace rt
