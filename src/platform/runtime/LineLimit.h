#pragma once
#include <QByteArrayView>
#include <QString>

namespace rt {

// The longest line the program reads from a file or a launch string. Its own lines are a few hundred
// bytes; a huge one would cost several times its size in memory before anything could refuse it.
constexpr qsizetype kMaxLineBytes = 1024 * 1024;

// The number (from 1) of the first line longer than `limit` bytes, lines ending at LF or CR; 0 when none.
qsizetype firstLongLine(QByteArrayView bytes, qsizetype limit = kMaxLineBytes);

// The error text for such a line of `where` (a file path or "la cadena de parámetros").
QString longLineMessage(const QString& where, qsizetype line);

// Raises error 75 with that text when `bytes` holds a line that is too long.
void checkLineLengths(QByteArrayView bytes, const QString& where);

}  // namespace rt
