#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Whole-file reads and all-or-nothing rewrites of the lookup files. Failures raise run-time error 75
// with the path and the system's reason.
namespace archivo_entero {

// The file's bytes; empty when it does not exist.
QByteArray lee(const QString& ruta);

// Writes `datos` to a new file beside `ruta` and renames it into place, so the old file stays whole until
// the new one is complete. `antesDeReemplazar` runs between the two steps.
void reemplaza(const QString& ruta, const QByteArray& datos, const std::function<void()>& antesDeReemplazar = {});

}  // namespace archivo_entero
