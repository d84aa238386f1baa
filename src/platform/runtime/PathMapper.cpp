/*
 * Turns Windows-style, relative and local paths into local paths. `map` first picks a local form:
 * through the longest matching prefix of its own table, inside the base folder, or as given. It
 * then cleans the result and looks up each part without regard to letter case through
 * findFileNoCase. The process-wide table sits behind a mutex, and `mapPath` copies it for each
 * call, so a `setPathPrefixes` during a mapping does not change that mapping.
 */
#include "platform/runtime/PathMapper.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include "platform/runtime/ProgramFolder.h"

namespace rt {
namespace {

QMutex& tableMutex() {
  static QMutex m;
  return m;
}

QList<PathPrefix>& table() {
  static QList<PathPrefix> t;
  return t;
}

// "\..." and "\\srv\..." start with a backslash; "C:" counts only when alone or followed by a
// separator, so "C:datos" falls through to the relative branch.
bool isWindowsAbsolute(const QString& p) {
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
  return p.startsWith(QLatin1Char('\\')) || drive.match(p).hasMatch();
}

// "/" separators, no repeated or trailing ones; a UNC name keeps its leading "//".
QString normalised(const QString& p) {
  QString s = slashPath(p.trimmed());
  // UNC is detected before the repeated-slash collapse turns "//srv" into "/srv"; the prepend
  // below restores the second slash.
  const bool unc = s.startsWith(QStringLiteral("//"));
  static const QRegularExpression repeated(QStringLiteral("/{2,}"));
  s.replace(repeated, QStringLiteral("/"));
  if (unc) s.prepend(QLatin1Char('/'));
  while (s.size() > 1 && s.endsWith(QLatin1Char('/')) && !(unc && s.size() == 2)) s.chop(1);
  return s;
}

// Each part of the absolute path `p` as the folder holds it, ignoring letter case.
QString lookUpParts(const QString& p) {
  const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString out;
  for (int i = 0; i < parts.size(); ++i) {
    const QString folder = out.isEmpty() ? QStringLiteral("/") : out;
    const QString found = findFileNoCase(folder, parts[i]);
    out = found;
    // A missing part cannot be listed, so it and everything after it are appended as written.
    if (!QFileInfo::exists(found)) {
      for (int j = i + 1; j < parts.size(); ++j) out += QLatin1Char('/') + parts[j];
      break;
    }
  }
  return out.isEmpty() ? QStringLiteral("/") : out;
}

}  // namespace

QString slashPath(const QString& path) { return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')); }

QList<PathPrefix> parsePathPrefixes(const QString& text) {
  QList<PathPrefix> out;
  for (const QString& entry : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    // Skips entries with no "=" or with nothing before it; the local side must be absolute.
    if (eq <= 0) continue;
    const QString windows = entry.left(eq).trimmed();
    const QString local = entry.mid(eq + 1).trimmed();
    if (windows.isEmpty() || !local.startsWith(QLatin1Char('/'))) continue;
    out.append({windows, local});
  }
  return out;
}

PathMapper::PathMapper(QList<PathPrefix> prefixes, QString base) : m_prefixes(std::move(prefixes)), m_base(std::move(base)) {}

QString PathMapper::map(const QString& path, QString* error) const {
  const QString given = path.trimmed();
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return QString();
  };
  if (given.isEmpty()) return fail(QStringLiteral("La ruta esta vacia"));
  QString local;
  if (isWindowsAbsolute(given)) {
    const QString p = normalised(given);
    qsizetype best = -1;
    for (const PathPrefix& e : m_prefixes) {
      const QString w = normalised(e.windows);
      // Equal or shorter prefixes are skipped, so the longest wins and, among equal lengths, the
      // first in the table.
      if (w.isEmpty() || w.size() <= best) continue;
      const bool whole = p.compare(w, Qt::CaseInsensitive) == 0;
      const bool inside =
          !whole && p.startsWith(w, Qt::CaseInsensitive) && (w.endsWith(QLatin1Char('/')) || p.at(w.size()) == QLatin1Char('/'));
      if (!whole && !inside) continue;
      best = w.size();
      // With "C:\=/srv/c", "C:\Datos\a.txt" gives "/srv/c" + "/" + "/Datos/a.txt"; cleanPath below
      // folds the double slash.
      local = e.local + QLatin1Char('/') + p.mid(w.size());
    }
    if (best < 0) return fail(QStringLiteral("La ruta %1 no tiene una ruta local en la configuracion del programa").arg(given));
  } else if (given.startsWith(QLatin1Char('/'))) {
    local = given;
  } else {
    // "..\x" relative to the base is resolved by cleanPath, so it can leave the base folder.
    local = (m_base.isEmpty() ? programFolder() : m_base) + QLatin1Char('/') + slashPath(given);
  }
  return lookUpParts(QDir::cleanPath(local));
}

void setPathPrefixes(const QList<PathPrefix>& prefixes) {
  QMutexLocker lock(&tableMutex());
  table() = prefixes;
}

QList<PathPrefix> pathPrefixes() {
  QMutexLocker lock(&tableMutex());
  return table();
}

QString mapPath(const QString& path, QString* error, const QString& base) { return PathMapper(pathPrefixes(), base).map(path, error); }

}  // namespace rt
