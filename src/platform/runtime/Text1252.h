#pragma once
#include <QByteArray>
#include <QString>

namespace rt {

// Windows-1252 text, the form of the suite's shared files. Every byte has a character: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// so bytes -> text -> bytes gives back every file unchanged. A character the code page cannot hold is
// written as "?".
QString fromWin1252(const QByteArray& bytes);
QByteArray toWin1252(const QString& text);

// The byte of one character; '?' when the code page has none.
char toWin1252Char(QChar c);
// True when every character of `text` has a byte of its own.
bool isWin1252(const QString& text);

// True when a file of the suite was written as UTF-8 by another tool: valid UTF-8 with non-ASCII text
// whose bytes, read as Windows-1252, would pair a letter with a symbol ("Ã±" for "ñ"), which real
// Windows-1252 text does not do.
bool looksLikeUtf8(const QByteArray& bytes);
// The text of a shared file: UTF-8 when it looks like UTF-8, else Windows-1252.
QString fromWin1252OrUtf8(const QByteArray& bytes);

}  // namespace rt
