/*
 * Converts between FILETIME counts and QDateTime through the 1601-to-1970 offset, returning an
 * invalid date or 0 instead of overflowing.
 */
#include "ftp/modFTP.h"

#include <QTimeZone>

namespace {
// 1 January 1601 to 1 January 1970, in 100-nanosecond units.
constexpr qint64 kEpochOffset = 116444736000000000LL;
}  // namespace

QDateTime FechaDesdeFileTime(qint64 fileTime) {
  qint64 since1970 = 0;
  if (__builtin_sub_overflow(fileTime, kEpochOffset, &since1970)) return QDateTime();
  // Dividing by 10000 turns 100-nanosecond units into milliseconds, dropping any remainder.
  return QDateTime::fromMSecsSinceEpoch(since1970 / 10000, QTimeZone::utc()).toLocalTime();
}

qint64 FileTimeDesdeFecha(const QDateTime& utc) {
  if (!utc.isValid()) return 0;
  qint64 units = 0, fileTime = 0;
  if (__builtin_mul_overflow(utc.toMSecsSinceEpoch(), qint64(10000), &units) || __builtin_add_overflow(units, kEpochOffset, &fileTime))
    return 0;
  return fileTime;
}

QDateTime FechaDeListado(const QDateTime& utc) {
  if (!utc.isValid()) return QDateTime();
  return FechaDesdeFileTime(FileTimeDesdeFecha(utc));
}
