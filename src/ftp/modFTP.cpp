#include "ftp/modFTP.h"

#include <QTimeZone>

namespace {
// 1 January 1601 to 1 January 1970, in 100-nanosecond units.
constexpr qint64 kEpochOffset = 116444736000000000LL;
}

QDateTime FechaDesdeFileTime(qint64 fileTime) {
  const qint64 ms = (fileTime - kEpochOffset) / 10000;
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime();
}

qint64 FileTimeDesdeFecha(const QDateTime& utc) {
  if (!utc.isValid()) return 0;
  return utc.toMSecsSinceEpoch() * 10000 + kEpochOffset;
}
