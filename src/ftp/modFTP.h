#pragma once
#include <QDateTime>

// A FILETIME (100-nanosecond units since 1 January 1601, UTC) as a local date and time; invalid when it
// lies outside the dates a QDateTime holds.
QDateTime FechaDesdeFileTime(qint64 fileTime);
// The FILETIME of a UTC date and time (listings give UTC); 0 for an invalid date or one a FILETIME cannot hold.
qint64 FileTimeDesdeFecha(const QDateTime& utc);
// The date a listing entry shows: the server's UTC time through the FILETIME, in local time; invalid when
// the server gave none.
QDateTime FechaDeListado(const QDateTime& utc);
