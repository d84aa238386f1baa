// The launch string a sibling program passes on the command line.
#include "FuzzSupport.h"
#include "startup/ParametrosLanzamiento.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [first, second] = fuzz::split(data, size);
  const QString p = QString::fromUtf8(first);
  const ParametrosLanzamiento read = ParametrosLanzamiento::lee(p);
  (void)LeeParametroLanzamiento(p, QString::fromUtf8(second), QStringLiteral("x"));
  // What the program hands on must read back as the same values: no value can add or end an item.
  const ParametrosLanzamiento again = ParametrosLanzamiento::lee(read.arma());
  if (again.conexion.server != read.conexion.server || again.conexion.database != read.conexion.database ||
      again.conexion.user != read.conexion.user || again.conexion.password != read.conexion.password ||
      again.usuarioLogeado != read.usuarioLogeado)
    __builtin_trap();
  return 0;
}
