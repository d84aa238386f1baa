// BASES.TXT, the workstation's list of database connections shared with the rest of the suite.
#include "FuzzSupport.h"
#include "startup/BasesTxt.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::file(data, size, QStringLiteral("BASES.TXT"));
  try {
    const QList<bases::RegistroBase> list = bases::LeeBases(path);
    if (!list.isEmpty()) (void)bases::BuscaBase(list.last().nombre, path);
    for (const bases::RegistroBase& r : list) (void)bases::MotivoValorInvalido(QStringLiteral("Nombre"), r.nombre);
  } catch (const rt::VbError&) {
  }
  return 0;
}
