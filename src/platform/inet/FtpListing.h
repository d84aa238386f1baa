#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace inet {

// One entry of a remote directory listing.
struct FtpEntry {
  QString name;         // UTF-8; a name that is not (a Windows client's Latin-1 name) read as Windows-1252
  QByteArray spelling;  // the name's own bytes when they are not UTF-8, else empty
  bool directory = false;
  bool link = false;  // `size` is the link's own length, not the file's
  bool readOnly = false;
  qint64 size = 0;
  QDateTime modified;  // UTC; invalid when the server gave none
};

// One line of a LIST reply in the Unix ("drwxr-xr-x 2 u g 4096 Jan 1 12:00 name") or the DOS/IIS
// ("01-31-26  09:15PM  <DIR>  name") form. `now` (UTC) places Unix dates that carry no year.
// nullopt for lines that are no entry ("total 12", blank, unreadable).
std::optional<FtpEntry> parseListLine(const QString& line, const QDateTime& now);
// One line of an MLSD reply ("type=file;size=10;modify=20260131211500; name"); nullopt for "cdir",
// "pdir" and unreadable lines.
std::optional<FtpEntry> parseMlsdLine(const QString& line);
// A whole reply in one pass, linear in its length: `take` gets every entry in order (lines split at CR LF or
// LF; "." and ".." left out) and returns false to stop.
void forEachEntry(const QByteArray& reply, bool mlsd, const QDateTime& now, const std::function<bool(FtpEntry&)>& take);
QList<FtpEntry> parseListing(const QByteArray& reply, bool mlsd, const QDateTime& now);

}  // namespace inet
