#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <optional>

namespace suite {

// The program configuration file as text: decoded as the editor saved it (UTF-8, or UTF-16/UTF-32 told by
// their byte-order mark) and cut into lines at every line end (LF, CR LF, CR alone, and the Unicode ones:
// VT, FF, NEL, LS, PS), each line keeping its own end, so that a rewrite changes only the lines it means to.
struct ConfigText {
  struct Line {
    QString text;
    QString end;  // "" for a last line without one
  };
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  bool bom = false;
  bool exact = true;  // decoded without a byte that does not belong to the encoding
  QList<Line> lines;
  QByteArray bytes;  // as read

  // LF, CR and the other line ends this reader cuts at.
  static bool endsLine(QChar c);

  // nullopt with `error` set when the bytes are no text this reader knows (NUL bytes without a byte-order
  // mark: UTF-16 or UTF-32 saved without it, or a binary file).
  static std::optional<ConfigText> decode(const QByteArray& bytes, const QString& path, QString* error);
  // The text in its own encoding, byte-order mark and line ends.
  QByteArray encode() const;
  // The line end new lines take: the file's first one, LF in a file without any.
  QString newLineEnd() const;
  // Appends a line, giving the last line an end first when it has none.
  void append(const QString& text);
  // The first line (from 1) of the text as read holding a byte the decoder could not read; 0 when none.
  int firstUndecodedLine() const;
  // Why, in a UTF-16 or UTF-32 file (`path`), a line giving `key` may be hidden from the decoded lines ("" when
  // none can be): bytes that are no text of the encoding, or `key` written in bytes of one character each (a
  // line appended by `echo key=value >> file`), which decode as other characters. Names the line.
  QString hiddenLinesOf(const QString& key, const QString& path) const;
};

// Whether `line` (not a comment) reads as naming `key` to someone who compares keys letter case, blanks,
// control, format and other default-ignorable characters aside, after NFKC (fullwidth letters, "＝"):
// "FtpTls: required", "\"FtpTls\"=required", "Ftp Tls=required", "FtpTls\u200B=required", "Ftp\u034FTls=required"
// all name FtpTls; "FtpTlsExtra=1" does not.
bool namesKey(const QString& line, const QString& key);
// Whether `line` is `key=value` as the reader takes it: the key in ASCII (letter case aside) with nothing but
// blanks and tabs around it before the first "=".
bool isPlainLineOf(const QString& line, const QString& key);
// `text` with what cannot be seen escaped: control characters ("\0", "\t", "\x1f"), format and other
// default-ignorable characters, unusual blanks or line ends ("\u200b", "\u3164", "\u2028", "\U000e0041").
QString visibleText(const QString& text);

}  // namespace suite
