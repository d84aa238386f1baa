#pragma once
#include <QtGlobal>
#include <cstddef>

namespace rt {

// The error numbers each layer raises of its own: one range per layer, so numbers never collide and an
// error says where it came from (docs/architecture.md).
struct ErrorRange {
  qint32 first;
  qint32 last;
  constexpr bool contains(qint32 n) const { return n >= first && n <= last; }
  constexpr bool overlaps(ErrorRange o) const { return first <= o.last && o.first <= last; }
  // Every number of a table: each error enum keeps a table of all its enumerators beside it, so that its
  // static_assert covers each one, not the first and the last.
  template <typename E, std::size_t N>
  constexpr bool containsAll(const E (&numbers)[N]) const {
    for (E n : numbers)
      if (!contains(n)) return false;
    return true;
  }
};

inline constexpr ErrorRange kRuntimeErrors{1, 999};
inline constexpr ErrorRange kDataAccessErrors{3000, 3999};
inline constexpr ErrorRange kReportErrors{20501, 20599};
inline constexpr ErrorRange kFtpErrors{20701, 20799};

// Numbers fixed from outside keep the values callers, logs and the rest of the suite know them by; their
// ranges are held here so that no layer's own range takes them.
inline constexpr ErrorRange kSerialPortErrors{8000, 8099};  // the serial port control's (platform/serial)
inline constexpr ErrorRange kInternetErrors{12000, 12999};  // WinInet's, reported by the FTP layer (platform/inet)
inline constexpr ErrorRange kTreeErrors{35600, 35699};      // the tree control's node collection (lookup)
// The server start's: the one number the connection registration knows of it (startup).
inline constexpr ErrorRange kServerStartErrors{20480, 20480};
// Fixed from outside without a range of their own: the provider results of the data access (negative, as
// E_FAIL_), the servers' native numbers (read from Connection::Errors(), never raised), and the system
// codes (2, 5, 29, 30, 123) that the FTP layer writes into its last-error text: codes in a text, never
// raised, so they do not meet the run-time errors of the same numbers; and the system's "service already
// running" (1056, and its result form 0x80070420) that the connection registration passes over.

namespace detail {
inline constexpr ErrorRange kAllRanges[] = {kRuntimeErrors,    kDataAccessErrors, kReportErrors, kFtpErrors,
                                            kSerialPortErrors, kInternetErrors,   kTreeErrors,   kServerStartErrors};
constexpr bool disjoint() {
  for (const ErrorRange& a : kAllRanges)
    for (const ErrorRange& b : kAllRanges)
      if (&a != &b && a.overlaps(b)) return false;
  return true;
}
}  // namespace detail
static_assert(detail::disjoint(), "no two error ranges share a number");

}  // namespace rt
