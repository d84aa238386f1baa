#include "platform/suite/ProgramConfig.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/LineLimit.h"
#include "platform/suite/AppPath.h"

namespace suite {
namespace {

struct Entry {
  QString key;
  QString value;
  int line = 0;  // its line in the file, from 1; 0 for one not yet written
};
using Entries = QList<Entry>;

// Keys are told apart as the suite's own settings files tell them: letter case aside.
bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QRecursiveMutex& mutex() {
  static QRecursiveMutex m;
  return m;
}

QString escape(const QString& v) {
  QString out;
  for (QChar c : v) {
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else out += c;
  }
  return out;
}

QString unescape(const QString& v) {
  QString out;
  for (int i = 0; i < v.size(); ++i) {
    if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
      const QChar n = v[++i];
      out += n == QLatin1Char('n') ? QChar(u'\n') : n == QLatin1Char('r') ? QChar(u'\r') : n;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Where the configuration really lives: the path itself, or the regular file a link names when that file
// belongs to this user (anyone else's file would hand them our secrets, or theirs to us).
struct Located {
  QString path;  // the file to read and replace
  bool exists = false;
  QString error;  // why the file cannot be used; never "no such file"
};

QString errnoText(int e) { return QString::fromLocal8Bit(::strerror(e)); }

Located locate(const QString& path) {
  Located r{path, false, {}};
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    if (errno != ENOENT) r.error = QStringLiteral("No se puede leer la configuración del programa %1: %2").arg(path, errnoText(errno));
    return r;
  }
  if (S_ISLNK(st.st_mode)) {
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat ts {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &ts) != 0 || !S_ISREG(ts.st_mode) || ts.st_uid != ::geteuid()) {
      r.error = QStringLiteral(
                    "La configuración del programa %1 es un enlace que no lleva a un archivo propio del "
                    "usuario; no se usa")
                    .arg(path);
      return r;
    }
    r.path = target;
  } else if (!S_ISREG(st.st_mode)) {
    r.error = QStringLiteral("La configuración del programa %1 no es un archivo").arg(path);
    return r;
  }
  r.exists = true;
  return r;
}

// The file's bytes; nullopt (with `error` set) when it exists but cannot be read.
std::optional<QByteArray> readAll(const Located& where, QString* error) {
  if (!where.error.isEmpty()) {
    *error = where.error;
    return std::nullopt;
  }
  if (!where.exists) return QByteArray();
  const int fd = ::open(QFile::encodeName(where.path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return QByteArray();  // removed in between
    *error = QStringLiteral("No se puede leer la configuración del programa %1: %2").arg(where.path, errnoText(errno));
    return std::nullopt;
  }
  QByteArray data;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = QStringLiteral("No se puede leer la configuración del programa %1: %2").arg(where.path, errnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<int>(n));
  }
  ::close(fd);
  return data;
}

// The entries of the file; nullopt when it exists but cannot be read, so that nobody writes over it.
std::optional<Entries> load(const Located& where, QString* error) {
  const auto bytes = readAll(where, error);
  if (!bytes) return std::nullopt;
  if (const qsizetype line = rt::firstLongLine(*bytes)) {
    *error = rt::longLineMessage(where.path, line);
    return std::nullopt;
  }
  Entries entries;
  const QString text = QString::fromUtf8(*bytes);
  int number = 0;
  for (QString line : text.split(QLatin1Char('\n'))) {
    ++number;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    entries.append({line.left(eq).trimmed(), unescape(line.mid(eq + 1)), number});
  }
  error->clear();
  return entries;
}

QString& lastError() {
  static QString e;
  return e;
}

// Reads the file and records whether it could be read.
std::optional<Entries> loadFile(const Located& where) { return load(where, &lastError()); }

// The first line that gives `key` wins.
std::optional<QString> find(const Entries& entries, const QString& key) {
  for (const auto& e : entries)
    if (sameKey(e.key, key)) return e.value;
  return std::nullopt;
}

QByteArray lineOf(const QString& key, const QString& value) { return (key + QLatin1Char('=') + escape(value)).toUtf8(); }

// Replaces the file atomically with a new 0600 file. A line over the reading limit is refused: written, it
// would make the whole file unreadable, secrets and all.
bool save(const QString& path, const Entries& entries) {
  QByteArray data("# Zentora program configuration (secrets: keep this file private)\n");
  for (const auto& e : entries) {
    const QByteArray line = lineOf(e.key, e.value);
    if (line.size() > rt::kMaxLineBytes) {
      lastError() = QStringLiteral("El valor de %1 no se guarda en la configuración del programa %2: pasaría de %3 bytes por línea")
                        .arg(e.key, path)
                        .arg(rt::kMaxLineBytes);
      return false;
    }
    data += line + '\n';
  }
  QString why;
  if (rt::writeFileAtomically(path, data, &why, 0600)) return true;
  lastError() = QStringLiteral("No se puede escribir la configuración del programa %1: %2").arg(path, why);
  return false;
}

// Holds an exclusive lock beside the file for a read-modify-write.
class FileLock {
 public:
  explicit FileLock(const QString& path) {
    m_fd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
  }
  ~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int m_fd = -1;
};

}  // namespace

QString ProgramConfig::path() {
  const QString env = qEnvironmentVariable("ZEN_CONFIG_FILE").trimmed();
  if (!env.isEmpty()) return env;
  return RutaAplicacion() + QStringLiteral("/zentora.conf");
}

QString ProgramConfig::value(const QString& key, const QString& def) {
  QMutexLocker lock(&mutex());
  const auto entries = loadFile(locate(path()));
  return entries ? find(*entries, key).value_or(def) : def;
}

int ProgramConfig::intValue(const QString& key, int def, int min) {
  bool ok = false;
  const int v = value(key).trimmed().toInt(&ok);
  return ok && v >= min ? v : def;
}

bool ProgramConfig::contains(const QString& key) {
  QMutexLocker lock(&mutex());
  const auto entries = loadFile(locate(path()));
  return entries && find(*entries, key).has_value();
}

QString ProgramConfig::readError() {
  QMutexLocker lock(&mutex());
  loadFile(locate(path()));
  return lastError();
}

QList<ProgramConfig::Line> ProgramConfig::lines(const QString& key, QString& error) {
  QMutexLocker lock(&mutex());
  const auto entries = loadFile(locate(path()));
  error = lastError();
  QList<Line> found;
  if (entries)
    for (const auto& e : *entries)
      if (sameKey(e.key, key)) found.append({e.line, e.value});
  return found;
}

namespace {

// setValue under the mutex; false with lastError() set.
bool store(const QString& key, const QString& value) {
  lastError().clear();
  if (key.trimmed().isEmpty() || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r'))) {
    lastError() = QStringLiteral("La clave \"%1\" no puede ir en la configuración del programa").arg(key);
    return false;
  }
  const Located where = locate(ProgramConfig::path());
  if (!where.error.isEmpty()) {
    lastError() = where.error;
    return false;
  }
  FileLock fileLock(where.path);
  auto entries = loadFile(locate(where.path));  // as it stands under the lock
  if (!entries) return false;
  bool replaced = false;
  for (auto& e : *entries)
    if (sameKey(e.key, key.trimmed())) {
      e.value = value;
      replaced = true;
    }
  if (!replaced) entries->append({key.trimmed(), value});
  return save(where.path, *entries);
}

}  // namespace

bool ProgramConfig::setValue(const QString& key, const QString& value, QString* error) {
  QMutexLocker lock(&mutex());
  const bool ok = store(key, value);
  if (error) *error = ok ? QString() : lastError();
  return ok;
}

QString ProgramConfig::valueOrCreate(const QString& key, const std::function<QString()>& make) {
  QMutexLocker lock(&mutex());
  const Located where = locate(path());
  const auto first = loadFile(where);
  if (!first) return QString();
  if (const auto v = find(*first, key)) return *v;
  FileLock fileLock(where.path);
  auto entries = loadFile(locate(where.path));  // another program may have made it meanwhile
  if (!entries) return QString();
  if (const auto v = find(*entries, key)) return *v;
  const QString made = make();
  entries->append({key, made});
  return save(where.path, *entries) ? made : QString();
}

}  // namespace suite
