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

}  // namespace rt
