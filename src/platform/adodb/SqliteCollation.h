#pragma once
// The embedded database's text rules. Every text column of the SQLite schema is declared with
//   COLLATE ZEN_CI
// which compares as the suite's Spanish servers do: letter case and trailing blanks are ignored, accents are
// not, and texts sort as Spanish readers expect (SqliteTextOrder.h). Opening a file whose indexes were built
// in an older order rebuilds them first.
// A column's length limit is kept with  CHECK (length(col) <= n) : breaking it reports native error 8152
// ("String or binary data would be truncated"), as the server does.
// The same collation and the T-SQL functions are available to other SQLite users of the file (the SQLite
// ODBC driver, tools) as the loadable extension built next to the library (target zen_sqlite_ext); loaded
// on a file it may write, it rebuilds an older file's indexes as the program's open does, and on one it may
// not, it reads the file in the order its indexes were built (SqliteTextOrder.h).
#include <QString>

struct sqlite3;

namespace adodb {

inline constexpr char kTextCollation[] = "ZEN_CI";

// Registers the collation and the T-SQL functions on a handle: LEN, CHARINDEX, GETDATE, REPLICATE, SPACE,
// YEAR, MONTH, DAY, ZEN_CONVERT / ZEN_LEFT / ZEN_RIGHT (what the translator turns CONVERT, LEFT, RIGHT into),
// and LIKE as the server matches (case ignored, accented letters included; "[set]" classes; ESCAPE).
// Returns SQLITE_OK or the error code. Dates are stored as "yyyy-MM-dd HH:mm:ss" text.
int registerSqliteExtensions(sqlite3* db);

// Path of the loadable extension (.so) when it was built, else "".
QString sqliteExtensionPath();

}  // namespace adodb
