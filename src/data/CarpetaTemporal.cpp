#include "data/CarpetaTemporal.h"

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
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
