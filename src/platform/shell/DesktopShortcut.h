#pragma once
#include <QString>
#include <QStringList>

namespace shell {

// A launcher as the freedesktop "Desktop Entry" format describes it (type Application).
struct DesktopEntry {
  QString name;     // shown under the icon
  QString comment;  // tool tip; may be empty
  QString program;  // absolute path of the executable
  QStringList arguments;
  QString icon;    // icon name or absolute path; may be empty
  QString folder;  // working folder; empty: the program's own folder
};

// The user's desktop folder: $XDG_DESKTOP_DIR, else the one named in the user-dirs file, else ~/Desktop.
QString desktopFolder();

// The Exec value for a program and its arguments: each argument quoted when needed, "%" doubled, and the
// result escaped as a desktop-entry string, so the launcher passes the arguments back unchanged.
QString execLine(const QString& program, const QStringList& arguments);

// Writes `entry` as `folder`/`fileName` (".desktop" is added when missing), replacing an earlier file
// atomically; the file is made executable, as desktops require of trusted launchers. Creates the folder
// when missing. Returns the file's path, or an empty text with `error` set.
QString writeDesktopShortcut(const QString& folder, const QString& fileName, const DesktopEntry& entry, QString* error = nullptr);

}  // namespace shell
