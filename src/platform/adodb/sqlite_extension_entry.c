/* Entry point of the loadable extension: sqlite3_load_extension(db, "zen_sqlite_ext.so", 0, &err). */
#include <sqlite3.h>

int zen_register_sqlite_functions(sqlite3* db);
int zen_sqlite_update_text_order(sqlite3* db, char** message);

#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_extension_init(sqlite3* db, char** err, const void* api) {
  (void)api;
  int rc = zen_register_sqlite_functions(db);
  /* A user of the file (the ODBC driver) reads its indexes in this order too: a file opened for writing
     has them rebuilt first, as the program does. */
  if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 0) rc = zen_sqlite_update_text_order(db, err);
  return rc;
}
