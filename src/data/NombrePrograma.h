#pragma once
#include <QString>

// The running program's executable name without its extension ("App.EXEName"). The program registers,
// logs and identifies itself to the restricted-synonym rules by it.
QString NombrePrograma();
// Replaces the name (tests, and programs started under another file name); "" restores the real one.
void setNombrePrograma(const QString& nombre);
