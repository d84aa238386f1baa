/*
 * Converts RTF to plain text in one left-to-right scan that keeps a stack of per-group skip flags.
 * Text and escapes are added only while the innermost group is not inside a skipped destination.
 * Afterwards every line is trimmed. isRtf only checks the "{\rtf" prefix.
 */
#include "platform/reportlib/RtfText.h"

#include <QVector>

#include "platform/runtime/Text1252.h"

namespace reportlib {

bool isRtf(const QString& text) { return text.startsWith(QLatin1String("{\\rtf")); }

QString plainTextOfRtf(const QString& rtf) {
  QString out;
  // The first entry stands for outside any group. '{' copies the parent's flag, and '}' never pops
  // that last entry, so extra closing braces do no harm.
  QVector<bool> skipping{false};  // per open group: inside a destination that shows nothing
  const qsizetype n = rtf.size();
  auto put = [&](const QString& s) {
    if (!skipping.last()) out += s;
  };
  for (qsizetype i = 0; i < n;) {
    const QChar c = rtf[i];
    if (c == u'{') {
      skipping.push_back(skipping.last());
      ++i;
    } else if (c == u'}') {
      if (skipping.size() > 1) skipping.pop_back();
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      // CRLF counts as a single line break.
      if (c == u'\r' && i + 1 < n && rtf[i + 1] == u'\n') ++i;
      put(QStringLiteral("\n"));
      ++i;
    } else if (c != u'\\') {
      put(QString(c));
      ++i;
    } else if (i + 1 >= n) {
      ++i;
    } else if (const QChar s = rtf[i + 1]; s == u'\\' || s == u'{' || s == u'}') {
      put(QString(s));
      i += 2;
    } else if (s == u'\'') {
      bool ok = false;
      // \'hh is read as two hex digits for one Windows-1252 byte. Bad hex adds nothing, but four
      // characters are still consumed.
      const int code = rtf.mid(i + 2, 2).toInt(&ok, 16);
      if (ok) put(rt::fromWin1252(QByteArray(1, char(code))));
      i += 4;
    } else if (s == u'*') {
      skipping.last() = true;  // an optional destination this reader does not know
      i += 2;
    } else if (!s.isLetter()) {
      if (s == u'~') put(QStringLiteral(" "));
      else if (s == u'_') put(QStringLiteral("-"));
      i += 2;
    } else {
      qsizetype j = i + 1;
      while (j < n && rtf[j].isLetter()) ++j;
      const QString word = rtf.mid(i + 1, j - i - 1);
      const qsizetype digits = j;
      if (j < n && (rtf[j] == u'-' || rtf[j].isDigit())) ++j;
      while (j < n && rtf[j].isDigit()) ++j;
      const int param = rtf.mid(digits, j - digits).toInt();
      if (j < n && rtf[j] == u' ') ++j;  // the delimiter of a control word is not text
      if (word == QLatin1String("par") || word == QLatin1String("line")) {
        put(QStringLiteral("\n"));
      } else if (word == QLatin1String("tab")) {
        put(QStringLiteral(" "));
      } else if (word == QLatin1String("u")) {
        put(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
        if (j < n && rtf[j] != u'\\' && rtf[j] != u'{' && rtf[j] != u'}') ++j;  // its stand-in for older readers
      } else if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl") || word == QLatin1String("stylesheet") ||
                 word == QLatin1String("info") || word == QLatin1String("pict")) {
        // The group holding one of these destinations, and the groups inside it, add no text.
        skipping.last() = true;
      }
      i = j;
    }
  }
  QStringList lines = out.split(u'\n');
  for (QString& l : lines) l = l.trimmed();
  return lines.join(u'\n').trimmed();
}

}  // namespace reportlib
