#include "platform/suite/ProgramConfig.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <algorithm>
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
#include "platform/suite/ConfigText.h"

namespace suite {
namespace {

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

// The file's text; nullopt when it exists but cannot be read, so that nobody writes over it.
std::optional<ConfigText> load(const Located& where, QString* error) {
  const auto bytes = readAll(where, error);
  if (!bytes) return std::nullopt;
  if (const qsizetype line = rt::firstLongLine(*bytes)) {
    *error = rt::longLineMessage(where.path, line);
    return std::nullopt;
  }
  auto text = ConfigText::decode(*bytes, where.path, error);
  if (text) error->clear();
  return text;
}

QString& lastError() {
  static QString e;
  return e;
}

// Reads the file and records whether it could be read.
std::optional<ConfigText> loadFile(const Located& where) { return load(where, &lastError()); }

bool isComment(const QString& line) {
  const QString t = line.trimmed();
  return t.isEmpty() || t.startsWith(QLatin1Char('#'));
}

struct Entry {
  QString key;
  QString value;
};

// A line read leniently: anything before the first "=" is the key.
std::optional<Entry> entryOf(const QString& line) {
  if (isComment(line)) return std::nullopt;
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq <= 0) return std::nullopt;
  return Entry{line.left(eq).trimmed(), unescape(line.mid(eq + 1))};
}

// The first line that gives `key` wins.
std::optional<QString> find(const ConfigText& text, const QString& key) {
  for (const auto& l : text.lines)
    if (const auto e = entryOf(l.text); e && sameKey(e->key, key)) return e->value;
  return std::nullopt;
}

// Characters no line of the file can keep: "\n" and "\r" are escaped, but a NUL would make the file
// unreadable and any other line end would cut the line in two.
bool storable(const QString& s) {
  return std::none_of(s.begin(), s.end(), [](QChar c) {
    return c == QChar(u'\0') || (ConfigText::endsLine(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r'));
  });
}

// Gives `value` to every line of `key`, or to a new last line; the other lines stay as they are, so that a
// write loses no comment and hides no line the reader refuses. False, with lastError() set, for a value the
// file cannot keep.
bool put(ConfigText& text, const QString& key, const QString& value) {
  if (!storable(value)) {
    lastError() = QStringLiteral(
                      "El valor de %1 no se guarda en la configuración del programa %2: lleva un carácter nulo o un fin de "
                      "línea que el archivo no puede guardar")
                      .arg(key, ProgramConfig::path());
    return false;
  }
  bool replaced = false;
  for (auto& l : text.lines)
    if (const auto e = entryOf(l.text); e && sameKey(e->key, key)) {
      l.text = e->key + QLatin1Char('=') + escape(value);
      replaced = true;
    }
  if (replaced) return true;
  if (text.lines.isEmpty()) text.append(QStringLiteral("# Zentora program configuration (secrets: keep this file private)"));
  text.append(key + QLatin1Char('=') + escape(value));
  return true;
}

// Replaces the file atomically with a new 0600 file in the encoding and line ends it had. A line over the
// reading limit is refused: written, it would make the whole file unreadable, secrets and all. So is a file
// with bytes its encoding does not have: written back, they would turn into other characters.
bool save(const QString& path, const ConfigText& text, const QString& key) {
  if (!text.exact) {
    lastError() = QStringLiteral(
                      "La configuración del programa %1 no se reescribe: la línea %2 tiene bytes que no se leen como texto de "
                      "su codificación; guárdela en UTF-8")
                      .arg(path, QString::number(text.firstUndecodedLine()));
    return false;
  }
  const QByteArray data = text.encode();
  if (rt::firstLongLine(data)) {
    lastError() = QStringLiteral("El valor de %1 no se guarda en la configuración del programa %2: pasaría de %3 bytes por línea")
                      .arg(key, path)
                      .arg(rt::kMaxLineBytes);
    return false;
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
  const auto text = loadFile(locate(path()));
  return text ? find(*text, key).value_or(def) : def;
}

int ProgramConfig::intValue(const QString& key, int def, int min) {
  bool ok = false;
  const int v = value(key).trimmed().toInt(&ok);
  return ok && v >= min ? v : def;
}

bool ProgramConfig::contains(const QString& key) {
  QMutexLocker lock(&mutex());
  const auto text = loadFile(locate(path()));
  return text && find(*text, key).has_value();
}

QString ProgramConfig::readError() {
  QMutexLocker lock(&mutex());
  loadFile(locate(path()));
  return lastError();
}

QList<ProgramConfig::Line> ProgramConfig::lines(const QString& key, QString& error) {
  QMutexLocker lock(&mutex());
  const auto text = loadFile(locate(path()));
  error = lastError();
  QList<Line> found;
  if (!text) return found;
  if (const QString hidden = text->hiddenLinesOf(key, path()); !hidden.isEmpty()) {
    error = hidden;
    return {};
  }
  for (int i = 0; i < text->lines.size(); ++i) {
    const QString& line = text->lines[i].text;
    if (isComment(line)) continue;
    if (isPlainLineOf(line, key)) {
      found.append({i + 1, entryOf(line)->value});
    } else if (namesKey(line, key)) {
      error = QStringLiteral("La línea %1 de %2 nombra %3 pero no tiene la forma %3=valor: \"%4\"")
                  .arg(QString::number(i + 1), path(), key, visibleText(line));
      return {};
    }
  }
  return found;
}

namespace {

// A key that would read back as itself: not a comment, no "=", nothing the file cannot keep.
bool fitsAsKey(const QString& key) {
  const QString k = key.trimmed();
  return !k.isEmpty() && !k.startsWith(QLatin1Char('#')) && !k.contains(QLatin1Char('=')) && !k.contains(QChar(u'\0')) &&
         std::none_of(k.begin(), k.end(), ConfigText::endsLine);
}

// setValue under the mutex; false with lastError() set.
bool store(const QString& key, const QString& value) {
  lastError().clear();
  if (!fitsAsKey(key)) {
    lastError() = QStringLiteral("La clave \"%1\" no puede ir en la configuración del programa").arg(key);
    return false;
  }
  const Located where = locate(ProgramConfig::path());
  if (!where.error.isEmpty()) {
    lastError() = where.error;
    return false;
  }
  FileLock fileLock(where.path);
  auto text = loadFile(locate(where.path));  // as it stands under the lock
  if (!text) return false;
  return put(*text, key.trimmed(), value) && save(where.path, *text, key.trimmed());
}

}  // namespace

bool ProgramConfig::setValue(const QString& key, const QString& value, QString* error) {
  QMutexLocker lock(&mutex());
  const bool ok = store(key, value);
  if (error) *error = ok ? QString() : lastError();
  return ok;
}

QString ProgramConfig::valueOrCreate(const QString& key, const std::function<QString()>& make, QString* error) {
  QMutexLocker lock(&mutex());
  const auto made = [&]() -> std::optional<QString> {
    const Located where = locate(path());
    const auto first = loadFile(where);
    if (!first) return std::nullopt;
    if (const auto v = find(*first, key)) return *v;
    FileLock fileLock(where.path);
    auto text = loadFile(locate(where.path));  // another program may have made it meanwhile
    if (!text) return std::nullopt;
    if (const auto v = find(*text, key)) return *v;
    const QString nuevo = make();
    if (!put(*text, key, nuevo) || !save(where.path, *text, key)) return std::nullopt;
    return nuevo;
  }();
  if (error) *error = made ? QString() : lastError();
  return made.value_or(QString());
}

}  // namespace suite
