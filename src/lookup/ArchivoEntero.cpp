/*
 * Reads a lookup file whole and rewrites one through an atomic copy, raising a path error with the
 * system's reason when opening, writing or committing fails.
 */
#include "lookup/ArchivoEntero.h"

#include <QFile>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"

namespace archivo_entero {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  if (!f.exists()) return QByteArray();
  if (!f.open(QIODevice::ReadOnly)) rt::raisePathError(ruta, f.errorString());
  return f.readAll();
}

void reemplaza(const QString& ruta, const QByteArray& datos, const std::function<void()>& antesDeReemplazar) {
  rt::AtomicFile f(ruta);  // an uncommitted copy is dropped, the old file left whole
  if (!f.open() || !f.write(datos)) rt::raisePathError(ruta, f.errorString());
  // A throwing callback skips the commit, so the copy is dropped and the old file stays whole.
  if (antesDeReemplazar) antesDeReemplazar();
  if (!f.commit()) rt::raisePathError(ruta, f.errorString());
}

}  // namespace archivo_entero
