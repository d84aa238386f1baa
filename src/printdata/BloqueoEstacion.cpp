#include "printdata/BloqueoEstacion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>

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

bool bloquea(int fd, int esperaMs) {
  if (esperaMs < 0) {
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    return r == 0;
  }
  const QDeadlineTimer plazo(esperaMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (plazo.hasExpired()) return false;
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
  if (ruta.isEmpty()) return;
  m_fd = abre(ruta);
  if (m_fd < 0) return;
  m_tomado = bloquea(m_fd, esperaMs);
  if (!m_tomado) {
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
