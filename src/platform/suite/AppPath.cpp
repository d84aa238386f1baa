#include "platform/suite/AppPath.h"

#include <QDir>
#include <QFileInfo>

#include "platform/runtime/ProgramFolder.h"

QString RutaAplicacion() { return rt::programFolder(); }

namespace suite {

QString findFileNoCase(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QString direct = dir.filePath(name);
  if (QFileInfo::exists(direct)) return direct;
  const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  return direct;
}

}  // namespace suite
