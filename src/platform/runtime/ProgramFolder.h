#pragma once
#include <QString>

namespace rt {

// The running executable's full path (read from the system, so it holds before and without a
// QCoreApplication).
QString executablePath();

// The program folder ("App.Path"): the executable's folder, unless the environment variable ZEN_APP_DIR
// names another. No trailing "/" (except for the root folder itself). The suite's public name for it is
// RutaAplicacion().
QString programFolder();

// The path of `name` inside `folder`, matching the file name without regard to letter case (files written
// on the original platform keep whatever case they had). When nothing matches, folder + "/" + name.
QString findFileNoCase(const QString& folder, const QString& name);

}  // namespace rt
