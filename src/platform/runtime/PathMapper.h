#pragma once
#include <QList>
#include <QString>

namespace rt {

// One entry of the table that says where a Windows path lives on this machine: "C:\Datos" -> "/srv/datos",
// "\\srv\share" -> "/mnt/share".
struct PathPrefix {
  QString windows;
  QString local;
};

// The table as the program configuration file holds it: entries "windows=local" separated by "|" (a
// character no Windows path holds), e.g. "C:\=/srv/c|\\srv\share=/mnt/share". Malformed entries are skipped.
QList<PathPrefix> parsePathPrefixes(const QString& text);

// Windows separators as "/" (a name's form, before it is looked up).
QString slashPath(const QString& path);

// Turns paths read from the database or settings into local paths:
//  - "C:\...", "\\srv\share\..." and "\..." through the longest matching prefix of the table, without regard
//    to letter case; one that matches none is an error, never a guess;
//  - relative paths ("\" or "/") inside `base`; local absolute paths as they are;
// then each part is looked up without regard to letter case (a part that does not exist yet stays as
// written, so the path of a file still to be made maps too).
class PathMapper {
 public:
  PathMapper(QList<PathPrefix> prefixes, QString base);
  // The local path; "" with `error` set when it maps to nothing.
  QString map(const QString& path, QString* error = nullptr) const;

 private:
  QList<PathPrefix> m_prefixes;
  QString m_base;
};

// The program's table (installed from the program configuration at start-up) and the mapper over it, with
// relative paths inside `base` (the program folder when empty).
void setPathPrefixes(const QList<PathPrefix>& prefixes);
QList<PathPrefix> pathPrefixes();
QString mapPath(const QString& path, QString* error = nullptr, const QString& base = {});

}  // namespace rt
