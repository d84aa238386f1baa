#pragma once
#include <QString>

#include "platform/inet/FtpSession.h"

namespace ftp {

// FTP settings of the program configuration file:
//   FtpTls               off | try | required (default try)
//   FtpCertificadosCA    certificate file of a private authority ("" = the system's)
//   FtpTiempoConexion    seconds to connect and log in (default 30)
//   FtpTiempoSinRespuesta seconds without data or reply before an operation fails (default 60)
//   FtpLimiteListadoMB   megabytes of one listing before it fails (default 64)
//   FtpServidorAlternativo host the unattended job tries when the first fails ("" = none)
// False, with `error` naming the key, its value and what it takes, when FtpTls holds a value it does not know
// or FtpCertificadosCA names a file that does not exist or cannot be read: nothing may then connect.
bool opcionesConexion(inet::FtpOptions& opciones, QString& error);
QString servidorAlternativo();

}  // namespace ftp
