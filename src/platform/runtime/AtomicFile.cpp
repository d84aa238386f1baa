/*
 * Implements the file that is written beside its target and renamed over it. open() gets a folder
 * descriptor, clears stale hidden copies of the name, creates a randomly named copy with O_EXCL
 * and sets its mode. write() pushes bytes unbuffered, and commit() syncs, closes and renames the
 * copy within that same descriptor. The first failure is kept in m_error, and every later step
 * sees m_failed and only drops the copy. removeStaleCopies matches exactly the copy names open()
 * makes, and the process start time read from /proc bounds which of them count as stale.
 */
#include "platform/runtime/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace rt {
namespace {

// Out of space, file too large and quota exceeded all map to the shared disk-full text so every
// writer reports them alike; other codes give the C library's message.
QString systemError(int err) {
  if (err == ENOSPC || err == EFBIG || err == EDQUOT) return diskFullText();
  return QString::fromLocal8Bit(std::strerror(err));
}

// When this process started, in seconds since the epoch; 0 when it cannot be told (nothing is then old).
qint64 processStart() {
  // Computed once per process by the lambda; an unreadable /proc file, a missing btime or a short
  // field list leaves 0, and removeStaleCopies then removes nothing.
  static const qint64 start = [] {
    QFile stat(QStringLiteral("/proc/self/stat")), boot(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !boot.open(QIODevice::ReadOnly)) return qint64(0);
    // Field 22 of /proc/self/stat, the start in clock ticks after boot, is the 20th after the ")" that
    // closes the command name; /proc/stat's "btime" is the boot.
    const QByteArray s = stat.readAll();
    // Splitting after the last ')' keeps a command name with spaces or parentheses from shifting
    // the fields; field 3 becomes index 0, so field 22 is index 19.
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 1).simplified().split(' ');
    qint64 btime = 0;
    for (const QByteArray& line : boot.readAll().split('\n'))
      if (line.startsWith("btime ")) btime = line.mid(6).trimmed().toLongLong();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (fields.size() < 20 || btime <= 0 || ticks <= 0) return qint64(0);
    // Example: btime 1000 and a start of 250 ticks at 100 ticks per second gives 1002; the
    // division truncates, so the result can be up to a second early.
    return btime + fields[19].toLongLong() / ticks;
  }();
  return start;
}

// True only for the prefix followed by exactly six decimal digits, the shape open() gives its
// copies: with prefix ".a.txt.", ".a.txt.004217" matches, while ".a.txt.42" and ".a.txt.00421x" do
// not.
bool isCopyName(const QString& name, const QString& prefix) {
  if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) return false;
  for (qsizetype i = prefix.size(); i < name.size(); ++i)
    if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

void removeStaleCopies(int folder, const QString& name) {
  const qint64 start = processStart();
  if (start <= 0 || folder < 0) return;
  const QString prefix = QLatin1Char('.') + name + QLatin1Char('.');
  const int listed = ::dup(folder);  // closedir closes it, and moves its offset, not the caller's
  if (listed < 0) return;
  // On success fdopendir takes ownership of the duplicate; on failure it is closed here.
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return;
  }
  ::rewinddir(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (!isCopyName(QFile::decodeName(e->d_name), prefix)) continue;
    struct stat st {};
    // Only this user's plain files, last written before this process started: a copy still being
    // written by a program that runs now is newer than that.
    if (::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtime < start)
      ::unlinkat(folder, e->d_name, 0);
  }
  ::closedir(dir);
}

// The folder is held open only for this call; a folder that cannot be opened means nothing is
// removed.
void removeStaleCopies(const QString& path) {
  const QFileInfo info(path);
  const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  removeStaleCopies(folder, info.fileName());
  ::close(folder);
}

QString diskFullText() { return QStringLiteral("el disco está lleno o se alcanzó el tamaño máximo de archivo"); }

// With the default mode a link at `path` is resolved once here, so the folder, name and rename all
// use the file it points to and the link itself stays.
AtomicFile::AtomicFile(const QString& path, int mode) : m_path(path), m_mode(mode) {
  if (mode == -1) {
    // Written through a link to the file it names, as an editor would.
    const QFileInfo info(path);
    if (info.isSymLink()) m_path = info.symLinkTarget();
  }
  const QFileInfo info(m_path);
  m_folderPath = info.absolutePath();
  m_name = info.fileName();
}

// m_folderPath stays empty, so copyPath() is empty; a failed duplicate records the error at once,
// so open() returns false.
AtomicFile::AtomicFile(int folder, const QString& name, int mode)
    : m_path(name), m_name(name), m_mode(mode == -1 ? kReplaceLink : mode), m_dir(::fcntl(folder, F_DUPFD_CLOEXEC, 0)) {
  if (m_dir < 0) fail(systemError(errno));
}

AtomicFile::~AtomicFile() {
  if (m_fd >= 0) drop();
  if (m_dir >= 0) ::close(m_dir);
}

// Only the first error's text is kept, so a later cleanup failure cannot hide the cause; it always
// returns false so callers can return fail(...).
bool AtomicFile::fail(const QString& why) {
  if (!m_failed) m_error = why;
  m_failed = true;
  return false;
}

// m_copy is not cleared, so the unlink uses the same name whenever this runs.
void AtomicFile::drop() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_copy.isEmpty()) ::unlinkat(m_dir, QFile::encodeName(m_copy).constData(), 0);
}

bool AtomicFile::open() {
  // Calling open() again on an open file, or after a failure, changes nothing and reports the
  // current state.
  if (m_fd >= 0 || m_failed) return !m_failed;
  if (m_dir < 0) {
    m_dir = ::open(QFile::encodeName(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dir < 0) return fail(systemError(errno));
  }
  removeStaleCopies(m_dir, m_name);
  const QByteArray name = QFile::encodeName(m_name);
  struct stat target {};
  // With kReplaceLink only a regular file at the name lends its mode: a link there is replaced.
  const bool exists = m_mode == kReplaceLink
                          ? ::fstatat(m_dir, name.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(target.st_mode)
                          : ::fstatat(m_dir, name.constData(), &target, 0) == 0;
  const QString prefix = QLatin1Char('.') + m_name + QLatin1Char('.');
  // Up to 100 random six-digit names are tried; a taken name fails with EEXIST and the next is
  // tried, while any other error stops at once. O_NOFOLLOW refuses a link at the copy's name.
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    m_copy = prefix + QString::number(QRandomGenerator::global()->generate() % 1000000u).rightJustified(6, QLatin1Char('0'));
    m_fd = ::openat(m_dir, QFile::encodeName(m_copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    m_mode >= 0 ? 0600 : 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    const int err = errno;
    m_copy.clear();
    return fail(systemError(err));
  }
  // A given mode is set exactly, since fchmod ignores the umask. An existing target lends all
  // 07777 bits, including setuid, setgid and sticky. A new target without a given mode skips
  // fchmod and keeps 0666 less the umask.
  const mode_t mode = m_mode >= 0 ? static_cast<mode_t>(m_mode) : exists ? (target.st_mode & 07777) : 0;
  if ((m_mode >= 0 || exists) && ::fchmod(m_fd, mode) != 0) {
    const int err = errno;
    drop();
    return fail(systemError(err));
  }
  return true;
}

bool AtomicFile::write(const char* data, qint64 size) {
  if (m_failed) return false;
  if (m_fd < 0) return fail(QStringLiteral("el archivo no esta abierto"));
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(size - done));
    // Loops until every byte is written: an interrupted call retries, a short write continues
    // where it stopped, and a write of zero bytes is reported as out of space.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(systemError(errno));
    if (n == 0) return fail(systemError(ENOSPC));
    done += n;
  }
  return true;
}

void AtomicFile::cancel() {
  fail(QStringLiteral("escritura cancelada"));
  drop();
}

// fsync runs before the rename so the renamed file's data is on disk; m_fd is cleared before close
// so the destructor never closes it again, even when close fails.
bool AtomicFile::commit() {
  if (m_fd < 0 && !m_failed) fail(QStringLiteral("el archivo no esta abierto"));
  if (!m_failed && ::fsync(m_fd) != 0) fail(systemError(errno));
  if (!m_failed) {
    const int fd = m_fd;
    m_fd = -1;
    const QByteArray copy = QFile::encodeName(m_copy);
    // After a failed close or rename the copy is unlinked by name and the target is left as it
    // was.
    if (::close(fd) != 0) fail(systemError(errno));
    else if (::renameat(m_dir, copy.constData(), m_dir, QFile::encodeName(m_name).constData()) != 0) fail(systemError(errno));
    else return true;
    ::unlinkat(m_dir, copy.constData(), 0);
    return false;
  }
  drop();
  return false;
}

// Empty data still commits, replacing the target with an empty file.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error, int mode) {
  AtomicFile f(path, mode);
  const bool ok = f.open() && f.write(data) && f.commit();
  if (!ok && error) *error = f.errorString();
  return ok;
}

}  // namespace rt
