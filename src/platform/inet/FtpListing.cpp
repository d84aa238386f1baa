#include "platform/inet/FtpListing.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace inet {
namespace {

// A listing date in UTC; invalid for a date that does not exist or lies outside the years a FILETIME
// and the listing's four-digit form hold (a "Jan 1 12345" line keeps its entry without a date).
QDateTime utcDate(int year, int month, int day, QTime time) {
  if (year < 1601 || year > 9999) return QDateTime();
  const QDate d(year, month, day);
  if (!d.isValid() || !time.isValid()) return QDateTime();
  return QDateTime(d, time, QTimeZone::utc());
}

int monthOf(const QString& s) {
  static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  const QString l = s.toLower();
  for (int i = 0; i < 12; ++i)
    if (l == QLatin1String(names[i])) return i + 1;
  return 0;
}

// Splits off the first `count` blank-separated fields; the rest of the line (spaces kept) goes to `rest`.
bool splitFields(const QString& line, int count, QStringList& fields, QString& rest) {
  int pos = 0;
  const int n = line.size();
  for (int i = 0; i < count; ++i) {
    while (pos < n && line[pos].isSpace()) ++pos;
    const int start = pos;
    while (pos < n && !line[pos].isSpace()) ++pos;
    if (start == pos) return false;
    fields << line.mid(start, pos - start);
  }
  if (pos < n && line[pos].isSpace()) ++pos;  // the one blank before the name
  rest = line.mid(pos);
  return true;
}

std::optional<FtpEntry> parseUnix(const QString& line, const QDateTime& now) {
  if (line.size() < 10 || QStringLiteral("-dlbcps").indexOf(line[0]) < 0) return std::nullopt;
  // Owner and group are optional on some servers: find the month field, which follows the size.
  QStringList f;
  QString rest;
  for (int count = 9; count >= 7; --count) {
    f.clear();
    if (!splitFields(line, count, f, rest)) continue;
    const int m = count - 4;  // index of the size field
    bool sizeOk = false;
    const qint64 size = f[m].toLongLong(&sizeOk);
    const int month = monthOf(f[m + 1]);
    bool dayOk = false;
    const int day = f[m + 2].toInt(&dayOk);
    if (!sizeOk || size < 0 || month == 0 || !dayOk || rest.isEmpty()) continue;
    FtpEntry e;
    e.directory = line[0] == QLatin1Char('d');
    e.size = size;
    e.name = rest;
    if (line[0] == QLatin1Char('l')) {
      const int arrow = e.name.indexOf(QLatin1String(" -> "));
      if (arrow > 0) e.name.truncate(arrow);
    }
    e.readOnly = !e.directory && f[0].size() >= 3 && f[0][2] != QLatin1Char('w');
    const QString& t = f[m + 3];
    if (t.contains(QLatin1Char(':'))) {
      const QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
      const int year = now.date().year();
      QDateTime dt = utcDate(year, month, day, time);
      if (dt.isValid() && dt > now.addDays(1)) dt = utcDate(year - 1, month, day, time);
      e.modified = dt;
    } else {
      e.modified = utcDate(t.toInt(), month, day, QTime(0, 0));
    }
    return e;
  }
  return std::nullopt;
}

std::optional<FtpEntry> parseDos(const QString& line) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,2})-(\d{1,2})-(\d{2,4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+(<DIR>|\d+)\s(.+)$)"));
  const auto m = re.match(line);
  if (!m.hasMatch()) return std::nullopt;
  int year = m.captured(3).toInt();
  if (year < 100) year += year < 70 ? 2000 : 1900;
  int hour = m.captured(4).toInt();
  const QString ampm = m.captured(6).toUpper();
  if (ampm == QLatin1String("PM") && hour < 12) hour += 12;
  if (ampm == QLatin1String("AM") && hour == 12) hour = 0;
  FtpEntry e;
  e.directory = m.captured(7) == QLatin1String("<DIR>");
  e.size = e.directory ? 0 : m.captured(7).toLongLong();
  e.name = m.captured(8).trimmed();
  e.modified = utcDate(year, m.captured(1).toInt(), m.captured(2).toInt(), QTime(hour, m.captured(5).toInt()));
  if (e.name.isEmpty()) return std::nullopt;
  return e;
}

}  // namespace

std::optional<FtpEntry> parseListLine(const QString& line, const QDateTime& now) {
  if (auto e = parseUnix(line, now)) return e;
  return parseDos(line);
}

std::optional<FtpEntry> parseMlsdLine(const QString& line) {
  const int space = line.indexOf(QLatin1Char(' '));
  if (space <= 0 || space + 1 >= line.size()) return std::nullopt;
  FtpEntry e;
  e.name = line.mid(space + 1);
  QString type, perm;
  bool sized = false;
  for (const QString& fact : line.left(space).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int eq = fact.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = fact.left(eq).toLower();
    const QString value = fact.mid(eq + 1);
    if (key == QLatin1String("type")) type = value.toLower();
    else if (key == QLatin1String("size")) e.size = value.toLongLong(&sized);
    else if (key == QLatin1String("perm")) perm = value.toLower();
    else if (key == QLatin1String("modify")) {
      const QDateTime t = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
      e.modified = utcDate(t.date().year(), t.date().month(), t.date().day(), t.time());
    }
  }
  if (type == QLatin1String("cdir") || type == QLatin1String("pdir") || type.isEmpty()) return std::nullopt;
  e.directory = type == QLatin1String("dir");
  if (e.directory || !sized || e.size < 0) e.size = 0;
  e.readOnly = !e.directory && !perm.isEmpty() && !perm.contains(QLatin1Char('w'));
  return e;
}

QList<FtpEntry> parseListing(const QByteArray& reply, bool mlsd, const QDateTime& now) {
  QList<FtpEntry> out;
  for (QByteArray raw : reply.split('\n')) {
    if (raw.endsWith('\r')) raw.chop(1);
    if (raw.isEmpty()) continue;
    const QString line = QString::fromUtf8(raw);
    const auto e = mlsd ? parseMlsdLine(line) : parseListLine(line, now);
    if (!e || e->name == QLatin1String(".") || e->name == QLatin1String("..")) continue;
    out << *e;
  }
  return out;
}

}  // namespace inet
