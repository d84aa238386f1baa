#pragma once
#include <QDateTime>

// A FILETIME (100-nanosecond units since 1 January 1601, UTC) as a local date and time.
QDateTime FechaDesdeFileTime(qint64 fileTime);
// The FILETIME of a UTC date and time (listings give UTC).
qint64 FileTimeDesdeFecha(const QDateTime& utc);
