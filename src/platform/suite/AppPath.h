#pragma once
#include <QString>

#include "platform/runtime/ProgramFolder.h"

// The program folder ("App.Path"): the executable's folder, unless the environment variable ZEN_APP_DIR
// names another. No trailing "/" (except for the root folder itself).
QString RutaAplicacion();

namespace suite {

// The path of `name` inside `folder`, matching the file name without regard to letter case (files written
// on the original platform keep whatever case they had). When nothing matches, folder + "/" + name.
inline QString findFileNoCase(const QString& folder, const QString& name) { return rt::findFileNoCase(folder, name); }

}  // namespace suite
