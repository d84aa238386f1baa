#pragma once
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace rt {

// Money as an exact fixed-point number: int64 scaled by 10^4, the range and precision of the suite's
// currency type, so sums of amounts never drift.
class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency fromRaw(std::int64_t scaled) {
    Currency c;
    c.m_raw = scaled;
    return c;
  }
  static Currency fromInt(std::int64_t units);
  // Rounds half to even at the fourth decimal; throws rt::VbError 6 outside the range.
  static Currency fromDouble(double v);
  // Invariant text ("-1234.5678"); nullopt when not a number or out of range.
  static std::optional<Currency> parseInvariant(const QString& text);

  constexpr std::int64_t raw() const { return m_raw; }
  double toDouble() const { return static_cast<double>(m_raw) / kScale; }
  // Invariant text with up to four decimals and no trailing zeros: "12.5", "-3", "0.0001".
  QString toInvariantString() const;
  // The same with the regional decimal separator (the platform's text form of a currency value).
  QString toString() const;
  // Rounded half to even to `digits` decimals (0..4).
  Currency rounded(int digits) const;

  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const { return fromRaw(-m_raw); }
  Currency operator*(std::int64_t k) const;
  Currency operator*(Currency o) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  constexpr auto operator<=>(const Currency&) const = default;

 private:
  std::int64_t m_raw = 0;
};

}  // namespace rt
