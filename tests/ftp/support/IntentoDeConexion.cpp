/*
 * Logs in as the writer at the plain server and then at a silent port, keeping both results, the
 * first error text and whether the silent socket received a connection.
 */
#include "ftp/support/IntentoDeConexion.h"

#include <unistd.h>

#include "ftp/cFTP.h"

namespace testsupport {

IntentoDeConexion intentaConectar(const ServidorFtp& s) {
  IntentoDeConexion r;
  int sock = -1;
  const int mudo = puertoMudo(sock);
  cFTP f;
  f.SetModePassive();
  r.alServidor = f.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.port));
  // Read before the second attempt, which would replace the last error.
  r.error = f.GetLastErrorMessage();
  r.alMudo = f.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(mudo));
  r.llegoAlMudo = hayConexion(sock);
  ::close(sock);
  return r;
}

}  // namespace testsupport
