#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The local FTP servers of the "ftp_server" fixture.
struct ServidorFtp {
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;
  int tlsPort = 0;
  int listPort = 0;  // a server that lists only with LIST
  QString root;    // the server's root folder on disk
  QString caFile;  // the TLS server's self-signed certificate
  QString escritor = QStringLiteral("escritor"), claveEscritor;
  QString lector = QStringLiteral("lector"), claveLector;
  bool ok = false;

  static ServidorFtp lee();
  // A fresh folder on the server for one test ("/<name>-<pid>"), made on disk; returns its remote path.
  QString carpeta(const QString& name) const;
};

// A socket on 127.0.0.1 that listens and never answers (its port; the socket in `fd`, closed by the caller).
int puertoMudo(int& fd);
// A port of 127.0.0.1 where nothing listens.
int puertoCerrado();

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
