#include "platform/suite/ProgramConfig.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QPair>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/runtime/AtomicFile.h"
#include "platform/suite/AppPath.h"

namespace suite {
namespace {

using Entries = QList<QPair<QString, QString>>;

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

QByteArray readAll(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray data;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buf, static_cast<int>(n));
  }
  ::close(fd);
  return data;
}

Entries load(const QString& path) {
  Entries entries;
  const QString text = QString::fromUtf8(readAll(path));
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    entries.append({line.left(eq).trimmed(), unescape(line.mid(eq + 1))});
  }
  return entries;
}

std::optional<QString> find(const Entries& entries, const QString& key) {
  for (const auto& e : entries)
    if (e.first == key) return e.second;
  return std::nullopt;
}

// Replaces the file atomically with a new 0600 file.
bool save(const QString& path, const Entries& entries) {
  QByteArray data("# Zentora program configuration (secrets: keep this file private)\n");
  for (const auto& e : entries) data += (e.first + QLatin1Char('=') + escape(e.second)).toUtf8() + '\n';
  return rt::writeFileAtomically(path, data, nullptr, 0600);
}

// Holds an exclusive lock beside the file for a read-modify-write.
class FileLock {
 public:
  explicit FileLock(const QString& path) {
    m_fd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                  O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
  const Entries entries = load(path());
  return find(entries, key).value_or(def);
}

bool ProgramConfig::contains(const QString& key) {
  QMutexLocker lock(&mutex());
  return find(load(path()), key).has_value();
}

bool ProgramConfig::setValue(const QString& key, const QString& value) {
  if (key.trimmed().isEmpty() || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n'))) return false;
  QMutexLocker lock(&mutex());
  const QString p = path();
  FileLock fileLock(p);
  Entries entries = load(p);
  bool replaced = false;
  for (auto& e : entries)
    if (e.first == key) {
      e.second = value;
      replaced = true;
    }
  if (!replaced) entries.append({key.trimmed(), value});
  return save(p, entries);
}

QString ProgramConfig::valueOrCreate(const QString& key, const std::function<QString()>& make) {
  QMutexLocker lock(&mutex());
  const QString p = path();
  if (const auto v = find(load(p), key)) return *v;
  FileLock fileLock(p);
  Entries entries = load(p);  // another program may have made it meanwhile
  if (const auto v = find(entries, key)) return *v;
  const QString made = make();
  entries.append({key, made});
  return save(p, entries) ? made : QString();
}

}  // namespace suite
