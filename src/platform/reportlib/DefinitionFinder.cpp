/*
 * Locates report definition JSON files from a report name or from a path written for another
 * machine. reportBaseName reduces the caller's text to a bare name, findDefinition matches it
 * against the *.json files in the folders that definitionFolders lists, and reportExists also
 * accepts a saved report file at the given path.
 */
#include "platform/reportlib/DefinitionFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/reportlib/SavedReportFile.h"

namespace reportlib {

QString reportBaseName(const QString& reportNameOrPath) {
  QString name = reportNameOrPath.trimmed();
  // Backslashes become slashes so Windows paths split here too: "C:\Reportes\ASIENTOS.rpt" gives
  // "ASIENTOS".
  name.replace(u'\\', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  const int dot = int(name.lastIndexOf(u'.'));
  // dot > 0 keeps a name that only starts with a dot, such as ".rpt", whole.
  if (dot > 0) name = name.left(dot);
  return name;
}

QString findDefinition(const QString& reportNameOrPath, const QStringList& folders) {
  const QString base = reportBaseName(reportNameOrPath);
  if (base.isEmpty()) return {};
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (!dir.exists()) continue;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable);
    // The first folder with a match wins; completeBaseName compares "a.b.json" as "a.b".
    for (const QString& f : files)
      if (QFileInfo(f).completeBaseName().compare(base, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  }
  return {};
}

bool reportExists(const QString& reportNameOrPath, const QStringList& folders) {
  const QString path = reportNameOrPath.trimmed();
  if (!path.isEmpty() && QFileInfo(path).isFile() && isSavedReport(path)) return true;
  return !findDefinition(path, folders).isEmpty();
}

QStringList definitionFolders(const QString& appFolder) {
  QStringList folders;
  auto add = [&folders](QString folder) {
    if (folder.trimmed().isEmpty()) return;
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/')) folder += u'/';
    folder = QDir::cleanPath(folder + QStringLiteral("reports"));
    // cleanPath and this check drop a folder already listed, as when appFolder is the executable's
    // folder.
    if (!folders.contains(folder)) folders << folder;
  };
  add(appFolder);
  // The definitions ship beside the executable, also when the program folder is named elsewhere.
  if (QCoreApplication::instance()) add(QCoreApplication::applicationDirPath());
  // Tests run from build folders, where only the source tree has the definitions.
  add(qEnvironmentVariable("ZEN_SOURCE_DIR"));
  return folders;
}

}  // namespace reportlib
