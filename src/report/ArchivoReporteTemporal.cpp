/*
 * Creates report files under the Reporte- prefix in the temporary folder and removes old ones
 * selected by that same prefix.
 */
#include "report/ArchivoReporteTemporal.h"

#include <QDir>
#include <QTemporaryFile>

#include "data/CarpetaTemporal.h"

namespace {
const QString kPrefijo = QStringLiteral("Reporte-");
}

QString ArchivoReporteTemporal(const QString& extension) {
  const QString carpeta = CarpetaTemporal();
  if (carpeta.isEmpty()) return QString();
  // "RPT" and ".RPT" give the same extension.
  const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
  QTemporaryFile archivo(carpeta + kPrefijo + QStringLiteral("XXXXXX") + ext);
  // The caller writes to the file by its name after this object is gone, so auto-removal is off.
  archivo.setAutoRemove(false);
  if (!archivo.open()) return QString();
  return archivo.fileName();
}

void BorraReportesViejos(const QDateTime& limite) { BorraTemporalesViejos(kPrefijo, QDir::Files, limite); }
