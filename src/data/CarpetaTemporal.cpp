/*
 * Picks the per-user temporary folder and clears old entries from it. BorraTemporalesViejos
 * depends on CarpetaTemporal and does nothing when that returns "".
 */
#include "data/CarpetaTemporal.h"

#include <QFile>
#include <QFileInfo>

#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"

QString CarpetaTemporal() {
  QString folder;
  if (!qEnvironmentVariable("TEMP").isEmpty()) folder = qEnvironmentVariable("TMP");
  folder = folder.trimmed();
  if (!folder.isEmpty()) folder = Equipo::privateFolderUnder(folder);
  if (folder.isEmpty()) folder = gEquipo().RutaTemporal();
  if (folder.isEmpty()) return QString();  // never the root folder or the working folder by accident
  folder = gUtil().AgregaBarra(folder);
  // Ensures the trailing "/" even when AgregaBarra's result does not end in one.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void BorraTemporalesViejos(const QString& prefijo, QDir::Filters tipo, const QDateTime& limite) {
  const QString carpeta = CarpetaTemporal();
  if (carpeta.isEmpty()) return;
  for (const QFileInfo& f : QDir(carpeta).entryInfoList({prefijo + QLatin1Char('*')}, tipo | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    // Only entries older than limite are removed; one changed exactly at limite stays.
    if (f.lastModified() >= limite) continue;
    if (f.isDir()) QDir(f.absoluteFilePath()).removeRecursively();
    else QFile::remove(f.absoluteFilePath());
  }
}
