// FTP server listings (Unix and DOS LIST, MLSD) into the client's list, and FTP job strings.
#include "FuzzSupport.h"
#include "ftp/ListadoFTP.h"
#include "ftp/TrabajoFTP.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  QByteArray reply = fuzz::bytes(data + 1, size - 1);
  // Bit 1: the reply repeated to 1 MB and more, the size where a listing's cost and memory show.
  if ((data[0] & 2) && !reply.isEmpty()) reply = reply.repeated(int(1024 * 1024 / reply.size()) + 1);
  cDirList lista;
  ftp::LlenaListado(lista, reply, data[0] & 1, QStringLiteral("*.*"), QDateTime::currentDateTimeUtc());
  for (const cDirItem& e : lista)
    if (e.Filename.isEmpty() || e.FileSize < 0 || e.Filename == QLatin1String("..")) __builtin_trap();

  const ftp::TrabajoFTP t = ftp::LeeTrabajoFTP(QString::fromUtf8(reply));
  const QString armado = ftp::ArmaTrabajoFTP(t);
  if (!armado.isEmpty()) {
    const ftp::TrabajoFTP back = ftp::LeeTrabajoFTP(armado);
    if (back.password != t.password || back.dirWeb != t.dirWeb || back.dirDestino != t.dirDestino || back.proxy != t.proxy ||
        back.archivo != t.archivo)
      __builtin_trap();
  }
  return 0;
}
