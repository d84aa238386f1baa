/*
 * Composes the document server's settings, upload names, remote folders and public links, the
 * WhatsApp phone and send address, and a per-process work folder. Ajustes::lee reads the
 * configuration; CarpetaRemota and EnlaceDocumento build the upload folder and the link from the
 * same code and month, so a caller passes both the same date. CarpetaTrabajo makes the work folder
 * on demand and registers quitaCarpetaTrabajo at exit, which removes it only in the process that
 * made it.
 */
#include "messaging/DocumentosWeb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>

#include "data/CarpetaTemporal.h"
#include "platform/suite/AjustesDeSeguridad.h"
#include "platform/suite/ProgramConfig.h"

namespace documentos {
namespace {

QString ajuste(const char* clave, const char* def) {
  return suite::ProgramConfig::value(QLatin1String(clave), QLatin1String(def)).trimmed();
}

const QString kWhatsappHost = QStringLiteral("web.whatsapp.com");

QString enc(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

}  // namespace

Ajustes Ajustes::lee(QString& error) {
  Ajustes a;
  a.usuario = ajuste("DocumentosFtpUsuario", "ftpdorv");
  a.clave = ajuste("DocumentosFtpClave", "73915046");
  a.puerto = ajuste("DocumentosFtpPuerto", "21");
  a.hostLan = ajuste("DocumentosServidorLan", "192.168.1.250");
  a.hostPublico = ajuste("DocumentosServidorPublico", "documentos.zentora.example");
  a.marcador = ajuste("DocumentosMarcador", "radud.exe");
  for (const QString& e : ajuste("DocumentosEquiposLan", "SRVDOC,SRVDOC2").split(QLatin1Char(','), Qt::SkipEmptyParts))
    a.equiposLan << e.trimmed().toUpper();
  // A mistyped value would send the links in clear without a word: only "SI" and "NO" are read.
  a.https = suite::eleccionDeSeguridad(QStringLiteral("DocumentosHttps"), {QStringLiteral("SI"), QStringLiteral("NO")},
                                       QStringLiteral("NO"), error) == QLatin1String("SI");
  return a;
}

QString Ajustes::hostPara(const QString& equipo) const { return equiposLan.contains(equipo.toUpper()) ? hostLan : hostPublico; }

bool CodigoClienteValido(const QString& codigo) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return valido.match(codigo).hasMatch();
}

QString NombreSubida(const QString& nombre, const QString& ext, const QDateTime& sello, const QString& token, bool mantenerNombre) {
  if (mantenerNombre) return nombre + QLatin1Char('.') + ext;
  // The stamp to the second plus the random token keep two uploads of one name apart, even within
  // the same second.
  return nombre + QLatin1Char('_') + sello.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('_') + token + QLatin1Char('.') + ext;
}

// A small number gets leading zeros: 255 gives "00000000000000ff", always sixteen characters.
QString TokenAleatorio() { return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0')); }

QString CarpetaRemota(const QString& codigo, const QDate& hoy) {
  return QStringLiteral("DOC_ONLINE/") + codigo + QLatin1Char('/') + hoy.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/');
}

QString EnlaceDocumento(const Ajustes& a, const QString& codigo, const QDate& hoy, const QString& nombre) {
  return (a.https ? QStringLiteral("https://") : QStringLiteral("http://")) + a.hostPublico + QStringLiteral("/Clientes/") + enc(codigo) +
         QLatin1Char('/') + enc(hoy.toString(QStringLiteral("yyyyMM"))) + QLatin1Char('/') + enc(nombre);
}

QString TelefonoWhatsapp(const QString& telefono) {
  QString digitos;
  for (QChar c : telefono)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
  if (digitos.isEmpty()) return QString();
  // Example: "54 11 5555" gives digits "54115555", gets the 9 after "54" and returns "+549115555";
  // "11 5555" gets "549" prepended, with the same result.
  if (!digitos.startsWith(QLatin1String("549"))) {
    if (digitos.startsWith(QLatin1String("54"))) digitos.insert(2, QLatin1Char('9'));
    else digitos.prepend(QLatin1String("549"));
  }
  return QLatin1Char('+') + digitos;
}

QString DireccionWhatsapp(const QString& telefono, const QString& mensaje) {
  QString texto = mensaje;
  // CR LF is replaced before lone CR, so each break becomes exactly one "\n"; the other order
  // would turn CR LF into two breaks.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return QStringLiteral("https://") + kWhatsappHost + QStringLiteral("/send?phone=") + enc(telefono) + QStringLiteral("&text=") +
         enc(texto);
}

namespace {

struct Trabajo {
  QString carpeta;  // with its trailing "/"
  pid_t dueno = 0;  // the process that made it
};

Trabajo& trabajo() {
  static Trabajo t;
  return t;
}

// At the end of the process its work folder goes, with whatever a run cut short left in it: no later run
// reads those files. A child made by fork ends without touching its parent's folder.
void quitaCarpetaTrabajo() {
  const Trabajo& t = trabajo();
  // Nothing to do when no folder was made, or in a forked child, whose pid differs from the one
  // recorded.
  if (t.carpeta.isEmpty() || t.dueno != ::getpid()) return;
  const QByteArray ruta = QFile::encodeName(t.carpeta);
  // O_NOFOLLOW refuses a link at the path, and unlinkat works relative to the opened descriptor,
  // with flags 0 so only non-folder entries are removed.
  const int fd = ::open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (DIR* d = ::fdopendir(fd)) {
    while (const dirent* e = ::readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ::unlinkat(fd, e->d_name, 0);
    ::closedir(d);  // closes fd
  } else {
    ::close(fd);
  }
  ::rmdir(ruta.constData());
}

}  // namespace

QString CarpetaTrabajo() {
  Trabajo& t = trabajo();
  // The recorded folder is reused only while it belongs to this process and still exists;
  // otherwise a new one is made.
  if (!t.carpeta.isEmpty() && t.dueno == ::getpid() && QFileInfo(t.carpeta).isDir()) return t.carpeta;
  const QString base = CarpetaTemporal();
  if (base.isEmpty()) return QString();
  const QString ruta = base + QStringLiteral("envios-") + QString::number(::getpid());
  // mkdir follows no link in its last part; an existing entry must be our own folder.
  if (::mkdir(QFile::encodeName(ruta).constData(), 0700) != 0) {
    struct stat st {};
    // mkdir failed, for example because the entry exists: lstat, which does not follow a link,
    // accepts it only as a folder owned by this user.
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return QString();
  }
  // Registers the exit handler once per process; a forked child, whose record still names the
  // parent, registers its own.
  if (t.dueno != ::getpid()) std::atexit(quitaCarpetaTrabajo);
  t = {ruta + QLatin1Char('/'), ::getpid()};
  return t.carpeta;
}

}  // namespace documentos
