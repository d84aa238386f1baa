/*
 * Reads the ports, paths and passwords of the local FTP test servers from the state their fixtures
 * record, and makes a fresh folder per test and process on those servers. Two scoped helpers
 * complete it: a watchdog thread that frees a reader stuck on a FIFO once a timeout passes, and a
 * private configuration file named through ZEN_CONFIG_FILE for as long as the object lives.
 */
#include "ftp/support/ServidorFtp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/suite/ProgramConfig.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

ServidorFtp ServidorFtp::lee() {
  ServidorFtp s;
  const QJsonObject o = serverState(QStringLiteral("ftp"));
  s.port = o.value(QStringLiteral("port")).toInt();
  s.tlsPort = o.value(QStringLiteral("tls_port")).toInt();
  s.lateTlsPort = o.value(QStringLiteral("late_tls_port")).toInt();
  s.listPort = o.value(QStringLiteral("list_port")).toInt();
  s.root = o.value(QStringLiteral("root")).toString();
  s.caFile = o.value(QStringLiteral("cafile")).toString();
  // Each password is looked up under its user name's default value, so the names must not be
  // changed before lee() runs.
  const QJsonObject users = o.value(QStringLiteral("users")).toObject();
  s.claveEscritor = users.value(s.escritor).toString();
  s.claveLector = users.value(s.lector).toString();
  s.claveVisitante = users.value(s.visitante).toString();
  s.entrada = o.value(QStringLiteral("entry")).toString();
  s.cutPort = o.value(QStringLiteral("cut_port")).toInt();
  s.endlessPort = o.value(QStringLiteral("endless_port")).toInt();
  s.fullPort = o.value(QStringLiteral("full_port")).toInt();
  s.noSizePort = o.value(QStringLiteral("nosize_port")).toInt();
  s.deniedSizePort = o.value(QStringLiteral("deniedsize_port")).toInt();
  // A missing key reads as 0 or "", so `ok` is false exactly when no positive main port was
  // recorded.
  s.ok = s.port > 0;
  return s;
}

QString ServidorFtp::carpeta(const QString& name) const {
  // The process id in the name keeps programs that ask for the same name apart, e.g. "subida" in
  // process 4242 gives "/subida-4242"; removing it first clears anything left under that name.
  const QString rel = name + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
  QDir(root + QLatin1Char('/') + rel).removeRecursively();
  QDir(root).mkpath(rel);
  return QLatin1Char('/') + rel;
}

ServidorVsftpd ServidorVsftpd::lee() {
  ServidorVsftpd s;
  const QJsonObject o = serverState(QStringLiteral("vsftpd"));
  // With no recorded state a fixed reason is given; otherwise the fixture's own "skip" text, which
  // is "" when the server runs.
  s.skip = o.isEmpty() ? QStringLiteral("the vsftpd fixture is not running") : o.value(QStringLiteral("skip")).toString();
  s.reuse = o.value(QStringLiteral("reuse")).toInt();
  s.noreuse = o.value(QStringLiteral("noreuse")).toInt();
  s.forced = o.value(QStringLiteral("forced")).toInt();
  s.noSize = o.value(QStringLiteral("nosize")).toInt();
  s.throttled = o.value(QStringLiteral("throttled")).toInt();
  s.user = o.value(QStringLiteral("user")).toString();
  s.password = o.value(QStringLiteral("password")).toString();
  s.caFile = o.value(QStringLiteral("ca")).toString();
  s.root = o.value(QStringLiteral("root")).toString();
  s.uid = static_cast<uint>(o.value(QStringLiteral("uid")).toInt());
  s.gid = static_cast<uint>(o.value(QStringLiteral("gid")).toInt());
  s.logs = qEnvironmentVariable("ZEN_BINARY_DIR") + QStringLiteral("/servers/vsftpd");
  return s;
}

QString ServidorVsftpd::carpeta(const QString& name) const {
  const QString rel = QStringLiteral("/pub/") + name + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
  QDir(root + rel).removeRecursively();
  // mid(1) drops the leading '/' so the path is made relative to `root`.
  QDir(root).mkpath(rel.mid(1));
  // The folder is handed to the server's user so that uploads can be written there; if that fails
  // the caller gets "".
  if (::chown(QFile::encodeName(root + rel).constData(), uid, gid) != 0) return QString();
  return rel;
}

GuardiaFifo::GuardiaFifo(const QString& ruta, int segundos) {
  const QByteArray nombre = QFile::encodeName(ruta);
  // The file name is captured by value because the thread outlives the constructor's arguments.
  m_hilo = std::thread([this, nombre, segundos] {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate form returns true as soon as the destructor sets `m_terminado`, so a finished
    // test never gets a writer opened.
    if (m_fin.wait_for(lock, std::chrono::seconds(segundos), [this] { return m_terminado; })) return;
    m_intervino = true;
    // A writer that comes and goes: the reader's open returns and its read sees the end.
    const int fd = ::open(nombre.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  });
}

GuardiaFifo::~GuardiaFifo() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The flag is set under the mutex before notifying, so the thread cannot miss it between
    // checking and waiting.
    m_terminado = true;
  }
  m_fin.notify_all();
  // The destructor waits here until the thread returns, which is at once when it is still waiting.
  m_hilo.join();
}

ConfiguracionTemporal::ConfiguracionTemporal() {
  // Only the path is set here; the file itself does not exist until something writes to it.
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("zentora.conf"))));
}

// The variable is cleared, not restored, so any earlier value is lost.
ConfiguracionTemporal::~ConfiguracionTemporal() { qunsetenv("ZEN_CONFIG_FILE"); }

void ConfiguracionTemporal::pon(const QString& key, const QString& value) { suite::ProgramConfig::setValue(key, value); }

}  // namespace testsupport
