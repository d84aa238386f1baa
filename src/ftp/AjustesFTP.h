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
inet::FtpOptions opcionesConexion();
QString servidorAlternativo();

}  // namespace ftp
