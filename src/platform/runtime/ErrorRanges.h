#pragma once
#include <QtGlobal>

namespace rt {

// The error numbers each layer raises of its own: one range per layer, so numbers never collide and an
// error says where it came from (docs/architecture.md). Numbers fixed from outside (the provider results of
// the data access, the servers' native numbers) keep their values.
struct ErrorRange {
  qint32 first;
  qint32 last;
  constexpr bool contains(qint32 n) const { return n >= first && n <= last; }
};

inline constexpr ErrorRange kRuntimeErrors{1, 999};
inline constexpr ErrorRange kDataAccessErrors{3000, 3999};
inline constexpr ErrorRange kReportErrors{20501, 20599};
inline constexpr ErrorRange kMailErrors{20601, 20699};
inline constexpr ErrorRange kFtpErrors{20701, 20799};

}  // namespace rt
