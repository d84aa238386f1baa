/*
 * Returns the name set by setNombrePrograma when it is not empty, otherwise the executable's file
 * name without its last suffix.
 */
#include "data/NombrePrograma.h"

#include <QFileInfo>

#include "platform/runtime/ProgramFolder.h"

namespace {
QString& reemplazo() {
  static QString nombre;
  return nombre;
}
}  // namespace

QString NombrePrograma() {
  if (!reemplazo().isEmpty()) return reemplazo();
  return QFileInfo(rt::executablePath()).completeBaseName();
}

void setNombrePrograma(const QString& nombre) { reemplazo() = nombre; }
