/*
 * Opens a path read-only and hands back the descriptor only for a regular file. The open is
 * non-blocking so FIFOs and devices return at once. The type is then checked with fstat on the
 * opened descriptor, which tests the very file that was opened rather than the name. Only after
 * that is blocking mode restored. Every failure goes through `refuse`, which fills the optional
 * outputs and returns -1.
 */
#include "platform/runtime/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace rt {
namespace {

QString kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("es una carpeta");
  if (S_ISFIFO(mode)) return QStringLiteral("es una FIFO");
  if (S_ISSOCK(mode)) return QStringLiteral("es un socket");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("es un dispositivo");
  if (S_ISLNK(mode)) return QStringLiteral("es un enlace");
  return QStringLiteral("no es un archivo común");
}

int refuse(FileRefusal kind, const QString& text, FileRefusal* refusal, QString* why) {
  if (refusal) *refusal = kind;
  if (why) *why = text;
  return -1;
}

}  // namespace

int openRegularFile(const QString& path, bool followLink, FileRefusal* refusal, QString* why) {
  if (refusal) *refusal = FileRefusal::None;
  if (why) why->clear();
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK: opening a FIFO with no writer, or a device, returns at once instead of waiting.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    // O_NOFOLLOW reports a link as ELOOP, but ELOOP also means too many link levels, so lstat
    // confirms that the name itself is a link.
    if (!followLink && err == ELOOP && ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
      return refuse(FileRefusal::Link, kindOf(st.st_mode), refusal, why);
    if (err == ENOENT) return refuse(FileRefusal::Missing, QStringLiteral("no existe"), refusal, why);
    if (err == EACCES || err == EPERM) return refuse(FileRefusal::Denied, QStringLiteral("no se tiene permiso para leerlo"), refusal, why);
    if (err == ENXIO) return refuse(FileRefusal::NotRegular, kindOf(S_IFSOCK), refusal, why);  // a socket cannot be opened
    return refuse(FileRefusal::Other, QString::fromLocal8Bit(std::strerror(err)), refusal, why);
  }
  struct stat st {};
  // F_SETFL with 0 clears O_NONBLOCK; close-on-exec is a descriptor flag and is not touched.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    // The reason is taken before close, which could overwrite errno.
    const QString text = S_ISREG(st.st_mode) ? QString::fromLocal8Bit(std::strerror(errno)) : kindOf(st.st_mode);
    ::close(fd);
    return refuse(S_ISREG(st.st_mode) ? FileRefusal::Other : FileRefusal::NotRegular, text, refusal, why);
  }
  return fd;
}

}  // namespace rt
