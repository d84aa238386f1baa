// Stored credentials read back from BASES.TXT and the configuration: anything that is not an intact
// enciphered text must give "".
#include "FuzzSupport.h"
#include "platform/suite/Utilidades.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = fuzz::text(data, size);
  try {
    (void)gUtil().Desencripta(input);
    // A changed character of an intact text must never decipher.
    // Text as UTF-8 can carry it: a cut through a surrogate pair is no text to keep.
    const QString plain = QString::fromUtf8(input.left(40).toUtf8());
    QString sealed = gUtil().Encripta(plain);
    if (gUtil().Desencripta(sealed) != plain) __builtin_trap();
    if (!sealed.isEmpty() && size > 0) {
      const qsizetype at = qsizetype(data[0]) % sealed.size();
      sealed[at] = sealed[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
      if (!gUtil().Desencripta(sealed).isEmpty()) __builtin_trap();
    }
  } catch (const rt::VbError&) {
  }
  return 0;
}
