#pragma once
#include <QString>
#include <functional>

// True from the moment an unattended job starts, and left True after it: the FTP client and the FTP
// window then send progress to the notification box.
extern bool gFTPAutomatico;

namespace ftp {

// What a job did, beside the caller's flag.
struct ResultadoFTP {
  int transferidos = 0;
  int fallidos = 0;
  QString ultimoError;
};

}  // namespace ftp

// Runs one FTP job from its job string (DOWNLOAD, SERVER, USUARIO, PASSWORD, PUERTO, ARCHIVO, DIRWEB,
// DIRDESTINO, PROXY, PROXYPASS). `ok` starts True and becomes False each time a file of the command file
// reaches the server. The command file (ARCHIVO "ComandosI.txt") is read from `carpetaComandos` (default:
// the program folder). An empty job string opens the interactive FTP window. The job string is never
// logged or shown.
ftp::ResultadoFTP TransfiereFTP(const QString& parametros, bool& ok, const QString& carpetaComandos = QString());
