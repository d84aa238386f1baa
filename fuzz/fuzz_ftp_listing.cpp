// FTP server listings (Unix and DOS LIST, MLSD) and FTP job strings.
#include "FuzzSupport.h"
#include "ftp/TrabajoFTP.h"
#include "platform/inet/FtpListing.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray reply = fuzz::bytes(data + 1, size - 1);
  for (const inet::FtpEntry& e : inet::parseListing(reply, data[0] & 1, QDateTime::currentDateTimeUtc()))
    if (e.name.isEmpty() || e.size < 0 || e.name == QLatin1String("..")) __builtin_trap();
  ftp::LeeTrabajoFTP(QString::fromUtf8(reply));
  return 0;
}
