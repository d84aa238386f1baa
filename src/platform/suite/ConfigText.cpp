#include "platform/suite/ConfigText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/suite/DefaultIgnorable.h"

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

// What a reader does not see in a key: blanks, control and format characters, the other characters a text
// shows as nothing, and the mark of a byte the decoder could not read.
bool unseen(char32_t c) {
  const QChar::Category k = QChar::category(c);
  return QChar::isSpace(c) || k == QChar::Other_Control || k == QChar::Other_Format || isDefaultIgnorable(c) ||
         c == QChar::ReplacementCharacter;
}

bool partOfKey(char32_t c) { return QChar::isLetterOrNumber(c) || c == U'_' || c == U'.'; }

// The text cut at every line end, each line keeping its own.
QList<ConfigText::Line> cut(const QString& text) {
  QList<ConfigText::Line> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!ConfigText::endsLine(text[i])) continue;
    const qsizetype endSize = text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? 2 : 1;
    lines.append({text.mid(start, i - start), text.mid(i, endSize)});
    i += endSize - 1;
    start = i + 1;
  }
  if (start < text.size()) lines.append({text.mid(start), QString()});
  return lines;
}

// `exact`: whether no byte was left out or replaced, a last character cut short included (a UTF-16 file with
// an odd byte appended). Qt's UTF-16 and UTF-32 decoders report neither that nor, for UTF-32, a value that is
// no character: such a text is exact when it is valid and encodes back to the same bytes.
QString decoded(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* exact) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);  // skips the byte-order mark
  const QString text = decoder(bytes);
  if (exact) {
    const bool bom = QStringConverter::encodingForData(bytes).has_value();
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    *exact = !decoder.hasError() &&
             (encoding == QStringConverter::Utf8 || (QStringView(text).isValidUtf16() && QByteArray(encoder(text)) == bytes));
  }
  return text;
}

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
  t.bytes = bytes;
  t.lines = cut(decoded(t.encoding, bytes, &t.exact));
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
  // The first line that does not encode back to its own bytes: a replaced byte, a cut or invalid character.
  const auto size = [&](QStringConverter::Flags flags) { return QByteArray(QStringEncoder(encoding, flags)(QStringLiteral(" "))).size(); };
  qsizetype at = bom ? size(QStringConverter::Flag::WriteBom) - size(QStringConverter::Flag::Default) : 0;
  QStringEncoder encoder(encoding);
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].text + lines[i].end;
    const QByteArray own = encoder(line);
    if (!QStringView(line).isValidUtf16() || bytes.mid(at, own.size()) != own) return i + 1;
    at += own.size();
  }
  return 0;
}

namespace {

// Where `key` stands in `bytes` as ASCII, letter case aside, with its name not going on; -1 when nowhere.
qsizetype plainKeyAt(const QByteArray& bytes, const QString& key) {
  const QByteArray lower = bytes.toLower(), name = key.toLatin1().toLower();
  for (qsizetype at = lower.indexOf(name); at >= 0; at = lower.indexOf(name, at + 1)) {
    const qsizetype next = at + name.size();
    if (next == lower.size() || !partOfKey(char32_t(uchar(lower[next])))) return at;
  }
  return -1;
}

}  // namespace

QString ConfigText::hiddenLinesOf(const QString& key, const QString& path) const {
  if (encoding == QStringConverter::Utf8) return {};  // its ASCII bytes are its ASCII characters
  const QString name = QString::fromLatin1(QStringConverter::nameForEncoding(encoding));
  if (!exact)
    return QStringLiteral(
               "La configuración del programa %1 está en %2 y su línea %3 tiene bytes que no se leen como %2 (¿añadidos con "
               "otra codificación?): no se lee; escriba esa línea de nuevo con un editor")
        .arg(path, name, QString::number(firstUndecodedLine()));
  const qsizetype at = plainKeyAt(bytes, key);
  if (at < 0) return {};
  const QList<Line> before = cut(decoded(encoding, QByteArrayView(bytes).first(at), nullptr));
  const qsizetype line = before.isEmpty() || !before.last().end.isEmpty() ? before.size() + 1 : before.size();
  return QStringLiteral(
             "La configuración del programa %1 está en %2 pero tiene %3 escrito en bytes de un carácter (¿una línea añadida con "
             "otra codificación?), que se leen como otros caracteres en la línea %4: no se lee; escriba esa línea de nuevo con un "
             "editor")
      .arg(path, name, key, QString::number(line));
}

bool namesKey(const QString& line, const QString& key) {
  const QList<uint> s = line.normalized(QString::NormalizationForm_KC).toUcs4();
  const QList<uint> wanted = key.toCaseFolded().toUcs4();
  qsizetype i = 0;
  while (i < s.size() && (unseen(s[i]) || !QChar::isLetterOrNumber(s[i]))) ++i;  // quotes, stray marks, invisible characters
  QList<uint> seen;
  for (; i < s.size() && seen.size() < wanted.size(); ++i)
    if (!unseen(s[i])) seen.append(QChar::toCaseFolded(s[i]));
  // What follows unseen is not known to go on with the name: such a line reads as the key.
  return seen == wanted && (i == s.size() || unseen(s[i]) || !partOfKey(s[i]));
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
  for (const uint c : text.toUcs4()) {
    const QChar::Category k = QChar::category(c);
    if (c == 0) out += QStringLiteral("\\0");
    else if (c == u'\n') out += QStringLiteral("\\n");
    else if (c == u'\r') out += QStringLiteral("\\r");
    else if (c == u'\t') out += QStringLiteral("\\t");
    else if (c < 0x20 || c == 0x7f) out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    else if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph ||
             (k == QChar::Separator_Space && c != u' ') || isDefaultIgnorable(c))
      out += c > 0xFFFF ? QStringLiteral("\\U%1").arg(c, 8, 16, QLatin1Char('0')) : QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    else {
      const char32_t shown = c;
      out += QString::fromUcs4(&shown, 1);
    }
  }
  return out;
}

}  // namespace suite
