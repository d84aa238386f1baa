/* Entry point of the loadable extension: sqlite3_load_extension(db, "zen_sqlite_ext.so", 0, &err). */
#include <sqlite3.h>

int zen_register_text_collation(sqlite3* db);
int zen_register_tsql_functions(sqlite3* db);
int zen_sqlite_prepare_text_order(sqlite3* db, char** message);

#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_extension_init(sqlite3* db, char** err, const void* api) {
  (void)api;
  /* A user of the file (the ODBC driver) reads its indexes in the order they were built: a file opened for
     writing has them rebuilt first, as the program does; one opened read-only gets the comparison of its order. */
  int rc = zen_register_text_collation(db);
  if (rc == SQLITE_OK) rc = zen_sqlite_prepare_text_order(db, err);
  if (rc == SQLITE_OK) return zen_register_tsql_functions(db);
  /* SQLite unloads an extension whose start fails, so nothing of it may stay registered; without ZEN_CI each
     statement that needs it fails instead of reading in another order. */
  sqlite3_create_collation(db, "ZEN_CI", SQLITE_UTF8, 0, 0);
  return rc;
}
