#pragma once
#include <QString>
#include <QStringList>

namespace reportlib {

// Finds a report definition file (*.json) by report name or by the base name of a report path
// ("Asientos", "C:\Reportes\ASIENTOS.rpt", "/srv/reportes/asientos.rpt"), without regard to case, in the
// given folders in order. "" when none matches.
QString findDefinition(const QString& reportNameOrPath, const QStringList& folders);

// The report name a caller's text stands for: the base name without folder and extension.
QString reportBaseName(const QString& reportNameOrPath);

// Folders searched for the program folder `appFolder`, in order: appFolder + "reports/", the executable's
// folder + "reports/" (where the build puts them), and $ZEN_SOURCE_DIR/reports when that is set (tests).
QStringList definitionFolders(const QString& appFolder);

}  // namespace reportlib
