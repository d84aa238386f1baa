#pragma once
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/TestSupport.h"

namespace testsupport {

// The local FTP servers of the "ftp_server" fixture.
struct ServidorFtp {
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;
  int tlsPort = 0;
  int lateTlsPort = 0;     // TLS, data connections as proftpd takes them: a refused transfer resets the waiting one
  int listPort = 0;        // a server that lists only with LIST
  int cutPort = 0;         // cuts the first upload of each name at 112 KiB: "426 ..." for names holding "426", else "226"
  int endlessPort = 0;     // listings that never end (32 MB of lines holding no entry)
  int fullPort = 0;        // a disk that fills: "452" in a name drops the upload after 64 KiB, "552" is refused at STOR
  int noSizePort = 0;      // a server without the SIZE command ("500")
  int deniedSizePort = 0;  // a server that refuses SIZE ("550 Permission denied.", also for a file that is there)
  QString root;            // the server's root folder on disk
  QString caFile;          // the TLS server's self-signed certificate
  QString escritor = QStringLiteral("escritor"), claveEscritor;
  QString lector = QStringLiteral("lector"), claveLector;
  QString visitante = QStringLiteral("visitante"), claveVisitante;  // starts in `entrada`
  QString entrada;
  bool ok = false;

  static ServidorFtp lee();
  // A fresh folder on the server for one test ("/<name>-<pid>"), made on disk; returns its remote path.
  QString carpeta(const QString& name) const;
};

// vsftpd with explicit TLS (fixture "vsftpd"), anonymous login, in four configurations.
struct ServidorVsftpd {
  int reuse = 0;      // TLS optional; the data connection must resume the control connection's session
  int noreuse = 0;    // TLS optional, no such rule
  int forced = 0;     // TLS required for login and data
  int noSize = 0;     // as `reuse`, SIZE denied ("550 Permission denied.", also for a file that is there)
  int throttled = 0;  // as `noSize`, downloads sent at 500,000 bytes a second
  QString user, password, caFile, root;
  uint uid = 0, gid = 0;  // the server's user, owner of what is uploaded
  QString skip;           // why the server is not there ("" when it is)
  QString logs;           // folder of its logs ("<config>.log": commands, replies and transfers)

  static ServidorVsftpd lee();
  // A fresh folder for one test, below the anonymous user's writable "/pub"; returns its remote path.
  QString carpeta(const QString& name) const;
};

// Frees whoever waits on the FIFO at `ruta` (a reader blocked in open or read) if the wait lasts `segundos`:
// a test of code that must never wait on a FIFO fails instead of hanging. intervino() says it had to.
class GuardiaFifo {
 public:
  GuardiaFifo(const QString& ruta, int segundos = 10);
  ~GuardiaFifo();
  bool intervino() const { return m_intervino; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_fin;
  bool m_terminado = false;
  std::atomic<bool> m_intervino{false};
  std::thread m_hilo;
};

// A private program configuration file for the test's lifetime (FTP settings go there).
class ConfiguracionTemporal {
 public:
  ConfiguracionTemporal();
  ~ConfiguracionTemporal();
  void pon(const QString& key, const QString& value);

 private:
  QTemporaryDir m_dir;
};

}  // namespace testsupport
