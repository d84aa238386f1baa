#include "platform/inet/FtpListing.h"

#include <QStringDecoder>

#include <cstring>

#include "platform/runtime/Text1252.h"

// Lines are read as bytes where they stand, once each: a field is a span of the reply, only the name becomes
// a text, and no step looks at a byte twice more than a fixed number of times (no pattern that can backtrack).
namespace inet {
namespace {

struct Span {
  const char* p = nullptr;
  qsizetype n = 0;
  char operator[](qsizetype i) const { return p[i]; }
  bool empty() const { return n == 0; }
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// A number written with digits only (at most 18, so it cannot overflow); nullopt otherwise.
std::optional<qint64> number(Span s) {
  if (s.empty() || s.n > 18) return std::nullopt;
  qint64 v = 0;
  for (qsizetype i = 0; i < s.n; ++i) {
    if (!digit(s[i])) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

bool startsWithLetters(Span s, const char* word) {
  const qsizetype n = qsizetype(std::strlen(word));
  if (s.n < n) return false;
  for (qsizetype i = 0; i < n; ++i)
    if ((s[i] | 0x20) != word[i]) return false;
  return true;
}

bool sameLetters(Span s, const char* word) { return s.n == qsizetype(std::strlen(word)) && startsWithLetters(s, word); }

int monthOf(Span s) {
  static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  for (int i = 0; i < 12; ++i)
    if (sameLetters(s, names[i])) return i + 1;
  return 0;
}

// A listing date in milliseconds since 1970 (UTC); nullopt for a date that does not exist or lies outside the
// years a FILETIME and the listing's four-digit form hold (a "Jan 1 12345" line keeps its entry without a date).
std::optional<qint64> utcMsecs(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second = 0) {
  if (year < 1601 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const QDate d{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
  if (!d.isValid()) return std::nullopt;
  constexpr qint64 kUnixEpochDay = 2440588;  // the Julian day of 1 January 1970
  return ((d.toJulianDay() - kUnixEpochDay) * 86400 + hour * 3600 + minute * 60 + second) * 1000;
}

QDateTime utcDate(std::optional<qint64> ms) { return ms ? QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC) : QDateTime(); }

// What a Unix date without a year is read against: this year, unless that puts it more than a day ahead.
struct Now {
  explicit Now(const QDateTime& now) : year(now.date().year()), limit(now.toMSecsSinceEpoch() + 86400000) {}
  int year;
  qint64 limit;
};

// The entry's name from its bytes: UTF-8, or else Windows-1252 with the bytes kept, so that the name reads as
// its writer meant and still reaches the file.
void name(FtpEntry& e, Span s) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  e.name = utf8(QByteArrayView(s.p, s.n));
  if (!utf8.hasError()) return;
  e.spelling = QByteArray(s.p, s.n);
  e.name = rt::fromWin1252(e.spelling);
}

Span trimmed(Span s) {
  while (s.n && blank(s[0])) ++s.p, --s.n;
  while (s.n && blank(s[s.n - 1])) --s.n;
  return s;
}

std::optional<FtpEntry> parseUnix(Span line, const Now& now) {
  if (line.n < 10 || line[0] == 0 || !std::strchr("-dlbcps", line[0])) return std::nullopt;
  // Owner and group are optional on some servers: the size is the field before the month, so the first 7,
  // 8 or 9 fields are tried, each field found once.
  constexpr int kMost = 9;
  Span field[kMost];
  qsizetype after[kMost];  // where the line goes on after each field
  int found = 0;
  for (qsizetype pos = 0; found < kMost;) {
    while (pos < line.n && blank(line[pos])) ++pos;
    const qsizetype start = pos;
    while (pos < line.n && !blank(line[pos])) ++pos;
    if (start == pos) break;
    field[found] = {line.p + start, pos - start};
    after[found++] = pos;
  }
  for (int count = kMost; count >= 7; --count) {
    if (found < count) continue;
    qsizetype rest = after[count - 1];
    if (rest < line.n && blank(line[rest])) ++rest;  // the one blank before the name
    Span shown{line.p + rest, line.n - rest};
    const int m = count - 4;  // the size field
    const auto size = number(field[m]);
    const int month = monthOf(field[m + 1]);
    const auto day = number(field[m + 2]);
    if (!size || month == 0 || !day || shown.empty()) continue;
    FtpEntry e;
    e.directory = line[0] == 'd';
    e.link = line[0] == 'l';
    e.size = *size;
    if (e.link) {
      for (qsizetype i = 1; i + 4 <= shown.n; ++i)
        if (std::memcmp(shown.p + i, " -> ", 4) == 0) {
          shown.n = i;
          break;
        }
    }
    name(e, shown);
    e.readOnly = !e.directory && field[0].n >= 3 && field[0][2] != 'w';
    const Span t = field[m + 3];
    const char* colon = static_cast<const char*>(std::memchr(t.p, ':', size_t(t.n)));
    if (colon) {
      const auto hour = number({t.p, colon - t.p});
      const Span minutes{colon + 1, t.p + t.n - colon - 1};
      const auto minute = minutes.n == 2 ? number(minutes) : std::nullopt;
      if (hour && minute && (colon - t.p) <= 2) {
        auto ms = utcMsecs(now.year, month, *day, *hour, *minute);
        if (ms && *ms > now.limit) ms = utcMsecs(now.year - 1, month, *day, *hour, *minute);
        e.modified = utcDate(ms);
      }
    } else if (const auto year = number(t)) {
      e.modified = utcDate(utcMsecs(*year, month, *day, 0, 0));
    }
    return e;
  }
  return std::nullopt;
}

// "MM-DD-YY[YY]  HH:MM[AM|PM]  <DIR>|size name", fields apart by blanks.
std::optional<FtpEntry> parseDos(Span line) {
  qsizetype pos = 0;
  const auto skipBlanks = [&] {
    const qsizetype from = pos;
    while (pos < line.n && blank(line[pos])) ++pos;
    return pos - from;
  };
  const auto digits = [&](int least, int most) -> std::optional<qint64> {
    const qsizetype from = pos;
    while (pos < line.n && digit(line[pos]) && pos - from < most) ++pos;
    if (pos - from < least) return std::nullopt;
    return number({line.p + from, pos - from});
  };
  const auto expect = [&](char c) { return pos < line.n && line[pos] == c && ++pos; };
  skipBlanks();
  const auto month = digits(1, 2);
  if (!month || !expect('-')) return std::nullopt;
  const auto day = digits(1, 2);
  if (!day || !expect('-')) return std::nullopt;
  auto year = digits(2, 4);
  if (!year || (pos < line.n && digit(line[pos])) || skipBlanks() == 0) return std::nullopt;
  if (*year < 100) *year += *year < 70 ? 2000 : 1900;
  auto hour = digits(1, 2);
  if (!hour || !expect(':')) return std::nullopt;
  const auto minute = digits(2, 2);
  if (!minute || (pos < line.n && digit(line[pos]))) return std::nullopt;
  qsizetype apart = skipBlanks();  // from the time to the size: blanks, with AM or PM among them
  if (pos + 1 < line.n && line[pos] != 0 && std::strchr("AaPp", line[pos]) && (line[pos + 1] | 0x20) == 'm') {
    const bool pm = (line[pos] | 0x20) == 'p';
    if (pm && *hour < 12) *hour += 12;
    if (!pm && *hour == 12) *hour = 0;
    pos += 2;
    apart = skipBlanks();
  }
  if (apart == 0) return std::nullopt;
  FtpEntry e;
  static const char kDir[] = "<DIR>";
  if (line.n - pos >= 5 && std::memcmp(line.p + pos, kDir, 5) == 0) {
    e.directory = true;
    pos += 5;
  } else {
    const auto size = digits(1, 18);
    if (!size) return std::nullopt;
    e.size = *size;
  }
  if (pos >= line.n || !blank(line[pos])) return std::nullopt;
  ++pos;
  const Span shown = trimmed({line.p + pos, line.n - pos});
  if (shown.empty()) return std::nullopt;
  name(e, shown);
  e.modified = utcDate(utcMsecs(*year, *month, *day, *hour, *minute));
  return e;
}

std::optional<FtpEntry> parseList(Span line, const Now& now) {
  if (auto e = parseUnix(line, now)) return e;
  return parseDos(line);
}

std::optional<FtpEntry> parseMlsd(Span line) {
  const char* space = static_cast<const char*>(std::memchr(line.p, ' ', size_t(line.n)));
  if (!space || space == line.p || space + 1 >= line.p + line.n) return std::nullopt;
  FtpEntry e;
  name(e, {space + 1, line.p + line.n - space - 1});
  Span type, perm;
  bool sized = false;
  for (const char* f = line.p; f < space;) {
    const char* end = static_cast<const char*>(std::memchr(f, ';', size_t(space - f)));
    if (!end) end = space;
    const char* eq = static_cast<const char*>(std::memchr(f, '=', size_t(end - f)));
    if (eq && eq > f) {
      const Span key{f, eq - f}, value{eq + 1, end - eq - 1};
      if (sameLetters(key, "type")) {
        type = value;
      } else if (sameLetters(key, "size")) {
        const auto n = number(value);
        sized = n.has_value();
        e.size = n.value_or(0);
      } else if (sameLetters(key, "perm")) {
        perm = value;
      } else if (sameLetters(key, "modify") && value.n >= 14) {
        qint64 v[6];
        static const int widths[] = {4, 2, 2, 2, 2, 2};
        bool ok = true;
        for (int i = 0, at = 0; i < 6 && ok; at += widths[i++]) {
          const auto part = number({value.p + at, widths[i]});
          ok = part.has_value();
          v[i] = part.value_or(0);
        }
        if (ok) e.modified = utcDate(utcMsecs(v[0], v[1], v[2], v[3], v[4], v[5]));
      }
    }
    f = end + 1;
  }
  if (type.empty() || sameLetters(type, "cdir") || sameLetters(type, "pdir")) return std::nullopt;
  e.directory = sameLetters(type, "dir");
  e.link = startsWithLetters(type, "os.unix=slink") || startsWithLetters(type, "os.unix=symlink");
  if (e.directory || !sized) e.size = 0;
  bool writable = false;
  for (qsizetype i = 0; i < perm.n; ++i) writable |= (perm[i] | 0x20) == 'w';
  e.readOnly = !e.directory && !perm.empty() && !writable;
  return e;
}

Span spanOf(const QByteArray& b) { return {b.constData(), b.size()}; }

}  // namespace

std::optional<FtpEntry> parseListLine(const QString& line, const QDateTime& now) {
  const QByteArray b = line.toUtf8();
  return parseList(spanOf(b), Now(now));
}

std::optional<FtpEntry> parseMlsdLine(const QString& line) {
  const QByteArray b = line.toUtf8();
  return parseMlsd(spanOf(b));
}

void forEachEntry(const QByteArray& reply, bool mlsd, const QDateTime& now, const std::function<bool(FtpEntry&)>& take) {
  const Now when(now);
  const char* p = reply.constData();
  const char* const end = p + reply.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const char* lineEnd = nl ? nl : end;
    Span line{p, lineEnd - p};
    if (line.n && line[line.n - 1] == '\r') --line.n;
    p = nl ? nl + 1 : end;
    if (line.empty()) continue;
    auto e = mlsd ? parseMlsd(line) : parseList(line, when);
    if (!e || e->name == QLatin1String(".") || e->name == QLatin1String("..")) continue;
    if (!take(*e)) return;
  }
}

QList<FtpEntry> parseListing(const QByteArray& reply, bool mlsd, const QDateTime& now) {
  QList<FtpEntry> out;
  forEachEntry(reply, mlsd, now, [&](FtpEntry& e) {
    out << std::move(e);
    return true;
  });
  return out;
}

}  // namespace inet
