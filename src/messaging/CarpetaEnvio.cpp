#include "messaging/CarpetaEnvio.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/CarpetaTemporal.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/RegionalSettings.h"

namespace {

// Mailings of one account in one second: more means a loop, not a clerk.
constexpr int kVecesPorSegundo = 1000;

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

// The mailing folder of `momento`; `vez` > 1 gives "<time>-<vez>".
QString carpetaDe(const QDateTime& momento, int vez) {
  QString ruta = CarpetaTemporal();
  if (ruta.isEmpty()) throw rt::VbError(rt::errPathNotFound, QStringLiteral("No hay una carpeta temporal privada"));
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  QString hora = momento.time().toString(rs.longTimeFormat);
  hora.replace(QLatin1Char(':'), QLatin1Char('.'));
  hora = sinSeparadores(hora, QLatin1Char('.'));
  if (vez > 1) hora += QLatin1Char('-') + QString::number(vez);
  const QStringList niveles{QStringLiteral("E-MAILS"), QStringLiteral("ENVIOS"),
                            sinSeparadores(momento.date().toString(rs.shortDateFormat), QLatin1Char('-')), hora};
  for (const QString& nivel : niveles) {
    ruta += (nivel == QLatin1String(".") || nivel == QLatin1String("..") || nivel.isEmpty()) ? QStringLiteral("_") : nivel;
    creaNivel(ruta);
    ruta += QLatin1Char('/');
  }
  return ruta;
}

// The attachment (and the saved report of a PDF) of a mailing of `nombre` in `carpeta`.
bool tieneAdjuntoDe(const QString& carpeta, const QString& nombre) {
  const QString prefijo = nombre + QStringLiteral("1.");
  const QStringList archivos = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
  return std::any_of(archivos.begin(), archivos.end(), [&](const QString& a) { return a.startsWith(prefijo); });
}

}  // namespace

QString CarpetaEnvio(const QDateTime& momento) { return carpetaDe(momento, 1); }

ArchivosEnvio ReservaEnvio(const QDateTime& momento, const QString& nombre) {
  // A claim is taken only where no attachment of the name stands: a mailing removes its HTML file when it
  // ends, after its attachment was written, so the attachment keeps its folder from later mailings.
  for (int vez = 1; vez <= kVecesPorSegundo; ++vez) {
    const QString carpeta = carpetaDe(momento, vez);
    const QString html = carpeta + nombre + QStringLiteral(".htm");
    const QByteArray ruta = QFile::encodeName(html);
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int error = errno;
      if (error == EEXIST) continue;
      throw rt::VbError(rt::errPathFileAccess, QStringLiteral("No se pudo crear el archivo ") + html + QStringLiteral(": ") +
                                                   QString::fromLocal8Bit(std::strerror(error)));
    }
    ::close(fd);
    if (!tieneAdjuntoDe(carpeta, nombre)) return {carpeta, html};
    ::unlink(ruta.constData());
  }
  throw rt::VbError(rt::errPathFileAccess, QStringLiteral("Hay demasiados envíos de %1 en el mismo segundo").arg(nombre));
}

QString NombreArchivoEnvio(const QString& cuenta) {
  QString nombre = cuenta;
  for (QChar& c : nombre)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  return nombre;
}
