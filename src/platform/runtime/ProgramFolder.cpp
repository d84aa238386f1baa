#include "platform/runtime/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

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
  const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  return direct;
}

}  // namespace rt
