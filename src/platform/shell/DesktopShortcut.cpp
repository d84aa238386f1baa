/*
 * Builds and writes freedesktop launcher files: writeDesktopShortcut checks the program path and
 * file name, assembles the entry's keys with each value escaped by escapeValue, takes Exec from
 * execLine, which quotes the program and each argument with quoteArgument, then writes the file
 * atomically and sets its permissions. desktopFolder finds the folder such launchers are usually
 * put in.
 */
#include "platform/shell/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/runtime/AtomicFile.h"

namespace shell {

namespace {

// Escapes of the format's "string" and "localestring" value types.
QString escapeValue(const QString& s) {
  // Only backslash, newline, CR and tab are escaped; every other character passes through, so a\b
  // becomes a\\b.
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default: out += c;
    }
  }
  return out;
}

QString quoteArgument(const QString& arg) {
  // An argument holding any of these characters is quoted whole; an empty argument is quoted too,
  // so it still counts as one.
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=");
  bool needsQuotes = arg.isEmpty();
  for (QChar c : arg) needsQuotes = needsQuotes || reserved.contains(c);
  QString out;
  for (QChar c : arg) {
    // A lone '%' would start a field code in Exec, so a literal one is doubled whether the
    // argument is quoted or not.
    if (c == QLatin1Char('%')) {
      out += QLatin1String("%%");
    } else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))) {
      out += QLatin1Char('\\');
      out += c;
    } else {
      out += c;
    }
  }
  return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

}  // namespace

QString desktopFolder() {
  const QString env = qEnvironmentVariable("XDG_DESKTOP_DIR");
  // A blank variable is ignored; a set one is cleaned, so "/home/u/Desktop/" gives
  // "/home/u/Desktop".
  if (!env.trimmed().isEmpty()) return QDir::cleanPath(env);
  const QString std = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // When Qt knows no desktop location, the home folder's Desktop is used.
  return std.isEmpty() ? QDir::homePath() + QStringLiteral("/Desktop") : std;
}

QString execLine(const QString& program, const QStringList& arguments) {
  QStringList parts{quoteArgument(program)};
  for (const QString& a : arguments) parts << quoteArgument(a);
  // Quoting comes first and the string escape second, so the argument a\b is written as "a\\\\b":
  // one backslash becomes four in the file.
  return escapeValue(parts.join(QLatin1Char(' ')));
}

QString writeDesktopShortcut(const QString& folder, const QString& fileName, const DesktopEntry& entry, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return QString();
  };
  if (!QFileInfo(entry.program).isAbsolute()) return fail(QStringLiteral("the program path is not absolute"));
  // These checks fail before any folder or file is made; a name holding '/' would place the
  // launcher outside `folder`.
  if (fileName.contains(QLatin1Char('/')) || fileName.trimmed().isEmpty()) return fail(QStringLiteral("invalid launcher file name"));
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create the folder ") + folder);

  QString name = fileName;
  // The suffix check ignores case: "Caja.DESKTOP" is kept as it is while "Caja" becomes
  // "Caja.desktop".
  if (!name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) name += QLatin1String(".desktop");
  const QString path = QDir(folder).filePath(name);

  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
  text += QStringLiteral("Name=") + escapeValue(entry.name) + QLatin1Char('\n');
  if (!entry.comment.isEmpty()) text += QStringLiteral("Comment=") + escapeValue(entry.comment) + QLatin1Char('\n');
  text += QStringLiteral("Exec=") + execLine(entry.program, entry.arguments) + QLatin1Char('\n');
  // With no folder given, the program's own folder is the working folder: /opt/zen/bin/caja gives
  // Path=/opt/zen/bin.
  const QString workFolder = entry.folder.isEmpty() ? QFileInfo(entry.program).absolutePath() : entry.folder;
  text += QStringLiteral("Path=") + escapeValue(workFolder) + QLatin1Char('\n');
  if (!entry.icon.isEmpty()) text += QStringLiteral("Icon=") + escapeValue(entry.icon) + QLatin1Char('\n');
  text += QStringLiteral("Terminal=false\n");

  QString why;
  if (!rt::writeFileAtomically(path, text.toUtf8(), &why)) return fail(why);
  // Mode 0744: read and write for the owner plus the owner's execute bit, read only for group and
  // others.
  QFile::setPermissions(
      path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  return path;
}

}  // namespace shell
