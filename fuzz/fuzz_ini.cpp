// INI files of the program folder (UTF-8, or Windows-1252 from the rest of the suite).
#include "FuzzSupport.h"
#include "platform/suite/ArchivoIni.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first line names the section and key looked up ("section/key"); the rest is the file.
  const QByteArray all = fuzz::bytes(data, size);
  const qsizetype nl = all.indexOf('\n');
  const QByteArray head = nl < 0 ? all : all.left(nl);
  const QByteArray body = nl < 0 ? QByteArray() : all.mid(nl + 1);
  const QString path = fuzz::file(reinterpret_cast<const uint8_t*>(body.constData()), size_t(body.size()), QStringLiteral("fuzz.ini"));
  const QStringList parts = QString::fromUtf8(head).split(QLatin1Char('/'));
  try {
    QString value;
    const QString got = ArchivoIni().LeeIni(path, parts.value(0), parts.value(1), QStringLiteral("def"), &value);
    if (got != value) __builtin_trap();
  } catch (const rt::VbError&) {
  }
  return 0;
}
