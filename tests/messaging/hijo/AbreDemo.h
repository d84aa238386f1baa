#pragma once
#include <QByteArray>

#include "data/DB_Dll.h"

// A second copy of the program opens the demo.db of the program folder `carpeta` as the test's copy does.
inline bool AbreDemoDelHijo(const char* carpeta) {
  qputenv("ZEN_APP_DIR", carpeta);
  gDB().gServidor = QStringLiteral("SQLITE");
  gDB().gDBName = QStringLiteral("demo.db");
  gDB().gUsuario = QStringLiteral("admin");
  gDB().OpenServerADODB(false, 3, QString(), true, false);
  return gDB().gOpenFlag;
}
