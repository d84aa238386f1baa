#include "printdata/BloqueoEstacion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/suite/Equipo.h"

QString BloqueoEstacion::archivoDe(const QString& clave) {
  const QString carpeta = gEquipo().RutaTemporal();
  if (carpeta.isEmpty()) return {};
  const QByteArray h = QCryptographicHash::hash(clave.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return carpeta + QStringLiteral("aux-") + QString::fromLatin1(h) + QStringLiteral(".lock");
}

namespace {

// The file is never removed: removing it would let a waiter lock an unlinked file while a newcomer locks a
// fresh one under the same name. A link planted at its name is not followed.
int abre(const QString& ruta) {
  int fd;
  do {
    fd = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

QString errorDeSistema(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Why the lock file at `ruta` could not be opened (`e` the system's error): what stands there instead.
QString noSeAbre(const QString& ruta, int e) {
  const QByteArray nombre = QFile::encodeName(ruta);
  const QString donde = QStringLiteral("En %1, el archivo de bloqueo de las filas de impresión de la estación, hay ").arg(ruta);
  struct stat st {};
  if (::lstat(nombre.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char destino[4096];
    const ssize_t n = ::readlink(nombre.constData(), destino, sizeof destino);
    return donde + QStringLiteral("un enlace a \"%1\": no se sigue").arg(QFile::decodeName(QByteArray(destino, n > 0 ? int(n) : 0)));
  }
  if (::lstat(nombre.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return donde + QStringLiteral("una carpeta");
  return QStringLiteral("No se puede abrir el archivo de bloqueo de las filas de impresión de la estación %1: %2")
      .arg(ruta, errorDeSistema(e));
}

// 0 once the lock is held; otherwise the system's error (EWOULDBLOCK when the wait ran out).
int bloquea(int fd, int esperaMs) {
  if (esperaMs < 0) {
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
  }
  const QDeadlineTimer plazo(esperaMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (plazo.hasExpired()) return EWOULDBLOCK;
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(plazo.remainingTime(), 1, 20)));
  }
}

}  // namespace

BloqueoEstacion::BloqueoEstacion(const QString& clave, int esperaMs) : m_clave(clave) {
  if (s_tomadas.contains(clave)) {
    m_tomado = true;
    return;
  }
  const QString ruta = archivoDe(clave);
  if (ruta.isEmpty()) {
    m_motivo = QStringLiteral("No hay una carpeta temporal propia donde poner el bloqueo de las filas de impresión de la estación");
    return;
  }
  m_fd = abre(ruta);
  if (m_fd < 0) {
    m_motivo = noSeAbre(ruta, errno);
    return;
  }
  const int error = bloquea(m_fd, esperaMs);
  m_tomado = error == 0;
  if (!m_tomado) {
    m_motivo = error == EWOULDBLOCK ? QStringLiteral("Otra generación de filas de impresión de esta estación las tiene tomadas")
                                    : QStringLiteral("No se puede bloquear el archivo %1 de las filas de impresión de la estación: %2")
                                          .arg(ruta, errorDeSistema(error));
    ::close(m_fd);
    m_fd = -1;
    return;
  }
  s_tomadas.insert(clave);
}

BloqueoEstacion::~BloqueoEstacion() {
  if (m_fd < 0) return;
  s_tomadas.remove(m_clave);
  ::close(m_fd);  // closing the only descriptor releases the lock
}
