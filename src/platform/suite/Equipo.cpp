#include "platform/suite/Equipo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

#include <cstdio>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shell/DocumentOpener.h"
#include "platform/suite/ArchivoIni.h"

namespace {

const QString kIniFile = QStringLiteral("velqon.ini");
constexpr int kFallbackNames = 9;

QString workstationSection() { return Equipo::claveEstacion(Equipo::systemComputerName(), Equipo::systemUserName()); }

QString overridden(const QString& key, const QString& systemValue) {
  const QString v = gIni().LeeIni(kIniFile, workstationSection(), key, QString()).trimmed();
  return v.isEmpty() ? systemValue : v;
}

// A directory we own, reached without following a link, with no access for others.
bool isPrivateDir(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, 0700) == 0;
  ::close(fd);
  return ok;
}

std::function<bool(const QString&)>& opener() {
  static std::function<bool(const QString&)> f;
  return f;
}

}  // namespace

QString Equipo::systemComputerName() {
  const QString host = QSysInfo::machineHostName().trimmed();
  return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QString Equipo::systemUserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  const QString env = qEnvironmentVariable("USER");
  return env.isEmpty() ? QString::number(::geteuid()) : env;
}

QString Equipo::claveEstacion(const QString& equipo, const QString& usuario) {
  return (equipo.toUpper() + QLatin1Char('|') + usuario.toUpper()).left(50);
}

QString Equipo::NombreEquipo() const { return overridden(QStringLiteral("NombreEquipo"), systemComputerName()); }

QString Equipo::NombreUsuario() const { return overridden(QStringLiteral("NombreUsuario"), systemUserName()); }

QString Equipo::privateFolderUnder(const QString& base) {
  const QString cleanBase = QDir::cleanPath(base.trimmed());
  if (cleanBase.isEmpty() || !QFileInfo(cleanBase).isDir()) return QString();
  const QString folder = cleanBase + QStringLiteral("/zentora-") + QString::number(::geteuid());
  const QByteArray encoded = QFile::encodeName(folder);
  ::mkdir(encoded.constData(), 0700);
  if (isPrivateDir(encoded)) return folder + QLatin1Char('/');

  // Someone else holds that name (or a link sits there): the first of a few numbered names that is ours,
  // so that every run finds the same folder again and nothing is scattered.
  for (int i = 1; i <= kFallbackNames; ++i) {
    const QString other = folder + QLatin1Char('-') + QString::number(i);
    const QByteArray otherEncoded = QFile::encodeName(other);
    ::mkdir(otherEncoded.constData(), 0700);
    if (!isPrivateDir(otherEncoded)) continue;
    static QMutex mutex;
    static QSet<QString> told;
    QMutexLocker lock(&mutex);
    if (!told.contains(folder)) {
      told.insert(folder);
      std::fprintf(stderr, "zentora: %s belongs to another user or is a link; temporary files and QVERR.LOG go to %s\n",
                   qUtf8Printable(folder), qUtf8Printable(other));
      std::fflush(stderr);
    }
    return other + QLatin1Char('/');
  }
  return QString();
}

QString Equipo::RutaTemporal() const {
  QString folder = privateFolderUnder(QDir::tempPath());
  if (folder.isEmpty()) folder = privateFolderUnder(QDir::homePath());
  return folder;
}

bool Equipo::AbreDocumento(qintptr, const QString&, const QString& Archivo, const QString&, const QString&, int, int* Resultado) const {
  QString path = Archivo.trimmed();
  if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) path = path.mid(1, path.size() - 2);
  int code = 42;
  bool ok = false;
  // A web link goes to the browser; anything else is a file, opened by its absolute path (so a name
  // beginning with "-" can never read as an option of the opener, and "file:" or "javascript:" text is
  // only a file name that does not exist).
  const bool link = shell::isWebLink(path);
  if (path.isEmpty() || (!link && !QFileInfo::exists(path))) {
    code = 2;
  } else {
    if (!link) path = QFileInfo(path).absoluteFilePath();
    ok = opener() ? opener()(path) : shell::openDocument(path);
    if (!ok) code = 31;
  }
  if (Resultado) *Resultado = code;
  return ok;
}

void Equipo::setOpener(std::function<bool(const QString& path)> f) { opener() = std::move(f); }

Equipo& gEquipo() {
  static Equipo instance;
  return instance;
}
