#include "platform/runtime/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <unistd.h>

#include <cstring>

namespace rt {

QString executablePath() {
  // Asked for with every statement (the program's name picks its synonyms); it never changes in a run.
  static const QString path = [] {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? QString::fromLocal8Bit(buf, static_cast<int>(n)) : QString();
  }();
  return path;
}

QString programFolder() {
  const QString env = qEnvironmentVariable("ZEN_APP_DIR").trimmed();
  if (!env.isEmpty()) {
    QString p = QDir::cleanPath(QDir(env).absolutePath());
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
  }
  static const QString exe = [] {
    const QString path = executablePath();
    return path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath();
  }();
  return exe;
}

QString findFileNoCase(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QString direct = dir.filePath(name);
  if (QFileInfo::exists(direct)) return direct;
  // The folder read as it lies, unsorted: a lookup window asks on every opening, and a sorted listing
  // of a large folder costs more than the window's own work. Of several spellings, the first by name.
  QString found;
  if (DIR* d = opendir(QFile::encodeName(folder).constData())) {
    while (const dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      const QString entry = QFile::decodeName(e->d_name);
      if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isNull() || entry < found)) found = entry;
    }
    closedir(d);
  }
  return found.isNull() ? direct : dir.filePath(found);
}

}  // namespace rt
