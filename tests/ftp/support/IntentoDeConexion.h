#pragma once
#include <QString>

#include "ftp/support/ServidorFtp.h"

namespace testsupport {

// What a client does when its security settings should stop it: a login at the plain server `s` (its result
// and error text), and one at a port that listens and never answers (whether it succeeded, and whether a
// connection even reached the port).
struct IntentoDeConexion {
  bool alServidor = false;
  QString error;
  bool alMudo = false;
  bool llegoAlMudo = false;
};
IntentoDeConexion intentaConectar(const ServidorFtp& s);

}  // namespace testsupport
