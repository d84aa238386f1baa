#include "platform/suite/ConfigText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace suite {

// The line ends of the Unicode standard's newline guidelines; CR LF is one end.
bool ConfigText::endsLine(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}

namespace {

// What a reader does not see in a key: blanks, control and format characters, and the mark of a byte the
// decoder could not read.
bool unseen(QChar c) {
  const QChar::Category k = c.category();
  return c.isSpace() || k == QChar::Other_Control || k == QChar::Other_Format || c == QChar::ReplacementCharacter;
}

bool partOfKey(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

}  // namespace

std::optional<ConfigText> ConfigText::decode(const QByteArray& bytes, const QString& path, QString* error) {
  ConfigText t;
  if (const auto marked = QStringConverter::encodingForData(bytes)) {
    t.encoding = *marked;
    t.bom = true;
  } else if (bytes.contains('\0')) {
    // Read as UTF-8, such a file would give no key at all, and every default would pass for its values.
    *error = QStringLiteral(
                 "La configuración del programa %1 tiene bytes nulos (¿guardada en UTF-16 sin marca de orden de bytes?): no "
                 "se lee; guárdela en UTF-8")
                 .arg(path);
    return std::nullopt;
  }
  QStringDecoder decoder(t.encoding);  // skips the byte-order mark
  const QString text = decoder(bytes);
  t.exact = !decoder.hasError();
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!endsLine(text[i])) continue;
    const qsizetype endSize = text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? 2 : 1;
    t.lines.append({text.mid(start, i - start), text.mid(i, endSize)});
    i += endSize - 1;
    start = i + 1;
  }
  if (start < text.size()) t.lines.append({text.mid(start), QString()});
  return t;
}

QByteArray ConfigText::encode() const {
  QString text;
  for (const Line& l : lines) text += l.text + l.end;
  QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder(text);
}

QString ConfigText::newLineEnd() const {
  for (const Line& l : lines)
    if (!l.end.isEmpty()) return l.end;
  return QStringLiteral("\n");
}

void ConfigText::append(const QString& text) {
  const QString end = newLineEnd();
  if (!lines.isEmpty() && lines.last().end.isEmpty()) lines.last().end = end;
  lines.append({text, end});
}

int ConfigText::firstUndecodedLine() const {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].text.contains(QChar::ReplacementCharacter)) return i + 1;
  return 0;
}

bool namesKey(const QString& line, const QString& key) {
  const QString s = line.normalized(QString::NormalizationForm_KC);
  const QString wanted = key.toCaseFolded();
  qsizetype i = 0;
  while (i < s.size() && !s[i].isLetterOrNumber()) ++i;  // quotes, stray marks, invisible characters
  QString seen;
  for (; i < s.size() && seen.size() < wanted.size(); ++i)
    if (!unseen(s[i])) seen += s[i].toCaseFolded();
  return seen == wanted && (i == s.size() || !partOfKey(s[i]));
}

bool isPlainLineOf(const QString& line, const QString& key) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return false;
  QStringView name = QStringView(line).left(eq);
  const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  while (!name.isEmpty() && blank(name.front())) name = name.mid(1);
  while (!name.isEmpty() && blank(name.back())) name.chop(1);
  for (const QChar c : name)
    if (c.unicode() >= 0x80) return false;
  return name.compare(key, Qt::CaseInsensitive) == 0;
}

QString visibleText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const QChar::Category k = c.category();
    if (u == 0) out += QStringLiteral("\\0");
    else if (u == u'\n') out += QStringLiteral("\\n");
    else if (u == u'\r') out += QStringLiteral("\\r");
    else if (u == u'\t') out += QStringLiteral("\\t");
    else if (u < 0x20 || u == 0x7f) out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
    else if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph ||
             (k == QChar::Separator_Space && u != u' '))
      out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    else out += c;
  }
  return out;
}

}  // namespace suite
