#pragma once
#include <QString>

#include "ftp/AvisoFTP.h"

namespace testsupport {
struct ServidorFtp;
}

// Points the document uploads at the local FTP server: customer code `codigo` in the statistics
// database, the server's writer account, the LAN host 127.0.0.1 for this computer and a public host
// "docs.zentora.example" for the links, and the marker file in the program folder `carpetaPrograma`.
// False when a setting could not be stored.
bool ConfiguraServidorDocumentos(const testsupport::ServidorFtp& s, const QString& codigo, const QString& carpetaPrograma);

// A job notice that shows nothing (uploads in tests).
struct AvisoMudo : ftp::AvisoFTP {
  void textos(const QString&, const QString&, const QString&) override {}
  void muestra() override {}
  void cierra() override {}
};
