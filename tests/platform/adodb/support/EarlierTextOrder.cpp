/*
 * Reopens an existing file with the raw SQLite API to leave it as earlier programs did. It
 * registers the program's extensions and can put the older comparison in place of ZEN_CI. It then
 * runs the caller's SQL, drops the order marker table and sets user_version, and with orderBefore
 * it rebuilds the ZEN_CI indexes in the old order.
 */
#include "platform/adodb/support/EarlierTextOrder.h"

#include <QFile>

#include <sqlite3.h>

#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTextOrder.h"

namespace {

// Adapts compareBefore to sqlite3's collation signature; the user-data pointer is ignored.
int collateBefore(void*, int n1, const void* p1, int n2, const void* p2) { return adodb::text::compareBefore(n1, p1, n2, p2); }

}  // namespace

bool leaveAsEarlierPrograms(const QString& file, bool orderBefore, int userVersion, const QString& sql) {
  sqlite3* db = nullptr;
  // The file is opened without SQLITE_OPEN_CREATE, so a missing file fails instead of being
  // created. The handle is closed even on failure, because open may still hand one back.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  int rc = adodb::registerSqliteExtensions(db);
  // Registering after the extensions replaces the ZEN_CI they installed, so both the caller's SQL
  // and the REINDEX compare in the old order.
  if (rc == SQLITE_OK && orderBefore) rc = sqlite3_create_collation(db, adodb::kTextCollation, SQLITE_UTF8, nullptr, collateBefore);
  QString all =
      sql +
      QStringLiteral(";DROP TABLE IF EXISTS %1;PRAGMA user_version = %2;").arg(QLatin1String(adodb::text::kOrderTable)).arg(userVersion);
  if (orderBefore) all += QStringLiteral("REINDEX ZEN_CI;");
  // If registering failed, nothing runs and rc still carries that error to the result.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, all.toUtf8().constData(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc == SQLITE_OK;
}
