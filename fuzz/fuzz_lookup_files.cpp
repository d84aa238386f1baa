// The lookup files of the program folder: the first byte picks the file (bit 0 set: the query-mask
// file, else the column-width file), the rest is its content.
#include "FuzzSupport.h"
#include "lookup/AnchosColumnas.h"
#include "lookup/MascaraConsulta.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    if (data[0] & 1) {
      const QString path = fuzz::file(data + 1, size - 1, QStringLiteral("consultas.qvl"));
      for (const char* tabla : {"MA_CUENTAS", "V_TA_Tareas", ""}) (void)mascaras::busca(path, QString::fromLatin1(tabla));
    } else {
      (void)fuzz::file(data + 1, size - 1, QStringLiteral("CONSULTASLEN.QVL"));
      for (const char* tabla : {"VT_CLIENTES", "Stk_ma_articulos"}) {
        QString t = QString::fromLatin1(tabla);
        (void)LeeAnchosColumnas(fuzz::scratch(), t, 8);
      }
    }
  } catch (const rt::VbError&) {
  }
  return 0;
}
