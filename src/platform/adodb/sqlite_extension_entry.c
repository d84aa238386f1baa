/* Entry point of the loadable extension: sqlite3_load_extension(db, "zen_sqlite_ext.so", 0, &err). */
#include <sqlite3.h>

int zen_register_sqlite_functions(sqlite3* db);

#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_extension_init(sqlite3* db, char** err, const void* api) {
  (void)err;
  (void)api;
  return zen_register_sqlite_functions(db);
}
