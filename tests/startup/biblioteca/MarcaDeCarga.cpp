// A library that, once loaded, writes the file ZEN_MARCA_DE_CARGA names: a test reads the mark to know whether
// anything loaded it. Its entry point is a SQLite extension's, so a driver told to load it takes it whole.
#include <cstdio>
#include <cstdlib>

namespace {

struct Marca {
  Marca() {
    const char* archivo = std::getenv("ZEN_MARCA_DE_CARGA");
    if (!archivo) return;
    if (FILE* f = std::fopen(archivo, "w")) {
      std::fputs("cargada\n", f);
      std::fclose(f);
    }
  }
} marca;

}  // namespace

extern "C" int sqlite3_extension_init(void*, char**, const void*) { return 0; }
