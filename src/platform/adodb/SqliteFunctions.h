#pragma once
// Plain C++ (no Qt): also compiled into the loadable extension.
struct sqlite3;

extern "C" int zen_register_sqlite_functions(sqlite3* db);
