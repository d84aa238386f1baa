#include "messaging/CarpetaEnvio.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "data/CarpetaTemporal.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"

namespace {

QString sinSeparadores(QString texto, QChar por) { return texto.replace(QLatin1Char('/'), por).replace(QLatin1Char('\\'), por); }

void creaNivel(const QString& ruta) {
  const QByteArray p = QFile::encodeName(ruta);
  if (::mkdir(p.constData(), 0700) == 0) return;
  const int error = errno;
  struct stat st;
  if (error == EEXIST && ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  const QString motivo = error == EEXIST ? QStringLiteral("existe y no es una carpeta") : QString::fromLocal8Bit(std::strerror(error));
  throw rt::VbError(rt::errPathNotFound, QStringLiteral("No se pudo crear la carpeta ") + ruta + QStringLiteral(": ") + motivo);
}

}  // namespace

QString CarpetaEnvio(const QDateTime& momento) {
  QString ruta = CarpetaTemporal();
  if (ruta.isEmpty()) throw rt::VbError(rt::errPathNotFound, QStringLiteral("No hay una carpeta temporal privada"));
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  QString hora = momento.time().toString(rs.longTimeFormat);
  hora.replace(QLatin1Char(':'), QLatin1Char('.'));
  const QStringList niveles{QStringLiteral("E-MAILS"), QStringLiteral("ENVIOS"),
                            sinSeparadores(momento.date().toString(rs.shortDateFormat), QLatin1Char('-')),
                            sinSeparadores(hora, QLatin1Char('.'))};
  for (const QString& nivel : niveles) {
    ruta += (nivel == QLatin1String(".") || nivel == QLatin1String("..") || nivel.isEmpty()) ? QStringLiteral("_") : nivel;
    creaNivel(ruta);
    ruta += QLatin1Char('/');
  }
  return ruta;
}

QString NombreArchivoEnvio(const QString& cuenta) {
  QString nombre = cuenta;
  for (QChar& c : nombre)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  return nombre;
}
