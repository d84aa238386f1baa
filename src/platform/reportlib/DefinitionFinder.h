#pragma once
#include <QString>
#include <QStringList>

namespace reportlib {

// Finds a report definition file (*.json) by report name or by the base name of a report path
// ("Asientos", "C:\Reportes\ASIENTOS.rpt", "/srv/reportes/asientos.rpt"), without regard to case, in the
// given folders in order. "" when none matches.
QString findDefinition(const QString& reportNameOrPath, const QStringList& folders);

// Whether a report of that name or path can be run: a saved report file at that path, or a definition for
// its base name. The printing code asks this for the ".rpt" paths its tables hold (written for another
// machine's disk), where a file test would answer for the wrong thing.
bool reportExists(const QString& reportNameOrPath, const QStringList& folders);

// The report name a caller's text stands for: the base name without folder and extension.
QString reportBaseName(const QString& reportNameOrPath);

// Folders searched for the program folder `appFolder`, in order: appFolder + "reports/", the executable's
// folder + "reports/" (where the build puts them), and $ZEN_SOURCE_DIR/reports when that is set (tests).
QStringList definitionFolders(const QString& appFolder);

}  // namespace reportlib
