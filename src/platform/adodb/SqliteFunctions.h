#pragma once
// Plain C++ (no Qt): also compiled into the loadable extension.
struct sqlite3;

// The collation ZEN_CI (in this order) and the T-SQL functions; each half alone below.
extern "C" int zen_register_sqlite_functions(sqlite3* db);
extern "C" int zen_register_text_collation(sqlite3* db);
extern "C" int zen_register_tsql_functions(sqlite3* db);

// The functions that can run long (LIKE) stop a statement of `db` run on this thread once `milliseconds`
// have passed, as the progress handler stops the engine's own steps; 0 or a null `db` clears it.
extern "C" void zen_sqlite_set_deadline(const sqlite3* db, int milliseconds);
