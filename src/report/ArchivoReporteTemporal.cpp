#include "report/ArchivoReporteTemporal.h"

#include <QTemporaryFile>

#include "data/CarpetaTemporal.h"

QString ArchivoReporteTemporal(const QString& extension) {
  const QString carpeta = CarpetaTemporal();
  if (carpeta.isEmpty()) return QString();
  const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
  QTemporaryFile archivo(carpeta + QStringLiteral("Reporte-XXXXXX") + ext);
  archivo.setAutoRemove(false);
  if (!archivo.open()) return QString();
  return archivo.fileName();
}
