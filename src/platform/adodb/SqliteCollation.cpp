/*
 * Exposes the collation and T-SQL functions to a connection, and finds the loadable extension by
 * trying the ZEN_SQLITE_EXT variable, then the program's folder, then any build-time path, in that
 * order; none existing gives an empty string.
 */
#include "platform/adodb/SqliteCollation.h"

#include <QFileInfo>

#include "platform/adodb/SqliteFunctions.h"
#include "platform/runtime/ProgramFolder.h"

namespace adodb {

int registerSqliteExtensions(sqlite3* db) { return zen_register_sqlite_functions(db); }

QString sqliteExtensionPath() {
  const QString env = qEnvironmentVariable("ZEN_SQLITE_EXT");
  if (!env.isEmpty() && QFileInfo::exists(env)) return env;
  const QString beside = rt::programFolder() + QStringLiteral("/zen_sqlite_ext.so");
  if (QFileInfo::exists(beside)) return beside;
#ifdef ZEN_SQLITE_EXT_PATH
  if (QFileInfo::exists(QStringLiteral(ZEN_SQLITE_EXT_PATH))) return QStringLiteral(ZEN_SQLITE_EXT_PATH);
#endif
  return {};
}

}  // namespace adodb
