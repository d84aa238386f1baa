/*
 * Makes fresh SQLite files from the schema scripts compiled in as resources. schemaScripts gathers
 * a kind's .sql files and orders them by file name. createDatabase refuses when there are none and
 * hands buildInto to buildFileAtomically, which reserves a hidden file beside the target, lets the
 * builder fill it and renames it into place only on success. buildInto registers the SQLite
 * extensions and writes the text order's mark before it runs every script inside one transaction.
 */
#include "db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

#include <sqlite3.h>

#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTextOrder.h"

namespace db {
namespace {

// Both databases get the shared scripts; the statistics database has nothing else.
QStringList foldersOf(Kind kind) {
  QStringList folders{QStringLiteral(":/db/schema/shared")};
  if (kind == Kind::Company) folders << QStringLiteral(":/db/schema/company");
  return folders;
}

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// sqlite3_exec runs every statement of the text in turn; on failure the error reads "what:
// message", and the message SQLite allocated is freed.
bool exec(sqlite3* handle, const QByteArray& sql, QString* error, const QString& what) {
  char* message = nullptr;
  if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  setError(error, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(message ? message : "unknown error")));
  sqlite3_free(message);
  return false;
}

bool buildInto(const QString& file, Kind kind, QString* error) {
  sqlite3* handle = nullptr;
  const QByteArray native = QFile::encodeName(file);
  if (sqlite3_open_v2(native.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    setError(error, QStringLiteral("cannot create %1: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(handle))));
    sqlite3_close(handle);
    return false;
  }
  // An empty file: the text order's mark is all it gets.
  if (adodb::registerSqliteExtensions(handle) != SQLITE_OK || zen_sqlite_update_text_order(handle, nullptr) != SQLITE_OK) {
    setError(error, QStringLiteral("cannot register the text collation on %1").arg(file));
    sqlite3_close(handle);
    return false;
  }
  // All scripts share one transaction: a failing script skips COMMIT, so closing the handle
  // discards its partial work, and buildFileAtomically removes the staging file anyway.
  bool ok = exec(handle, "BEGIN", error, QStringLiteral("begin"));
  for (const QString& script : schemaScripts(kind)) {
    if (!ok) break;
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly)) {
      setError(error, QStringLiteral("cannot read %1").arg(script));
      ok = false;
      break;
    }
    ok = exec(handle, in.readAll(), error, QFileInfo(script).fileName());
  }
  ok = ok && exec(handle, "COMMIT", error, QStringLiteral("commit"));
  sqlite3_close(handle);
  return ok;
}

}  // namespace

QStringList schemaScripts(Kind kind) {
  QStringList files;
  for (const QString& folder : foldersOf(kind)) {
    // Each folder yields its files unsorted; the sort below compares bare file names, so
    // company/005_x.sql runs before shared/010_y.sql.
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) files << it.next();
  }
  // NNN_ prefixes give the order, whichever folder a script is in
  std::sort(files.begin(), files.end(),
            [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
  return files;
}

bool createDatabase(const QString& path, Kind kind, QString* error) {
  // This is checked first so that a build with no resources fails instead of leaving an empty
  // database.
  if (schemaScripts(kind).isEmpty()) {
    setError(error, QStringLiteral("no schema scripts compiled in"));
    return false;
  }
  return buildFileAtomically(
      path, [kind](const QString& staging, QString* e) { return buildInto(staging, kind, e); }, error);
}

bool buildFileAtomically(const QString& path, const std::function<bool(const QString&, QString*)>& build, QString* error) {
  const QFileInfo target(path);
  if (target.exists()) {
    setError(error, QStringLiteral("%1 already exists").arg(path));
    return false;
  }
  const QString dir = target.absolutePath();
  if (!QDir().mkpath(dir)) {
    setError(error, QStringLiteral("cannot create folder %1").arg(dir));
    return false;
  }
  QString staging;
  {
    // The reserved name sits in the target's folder, starts with a dot and ends in six random
    // characters. The block closes the file so that only its name is kept, and autoRemove is off
    // so the file outlives the block.
    QTemporaryFile reserve(dir + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
      setError(error, QStringLiteral("cannot write in %1").arg(dir));
      return false;
    }
    staging = reserve.fileName();
  }
  const bool ok = build(staging, error);
  // QFile::rename fails when the target exists, so a file that appeared during the build is not
  // replaced; the staging file is then dropped.
  if (ok && !QFile::rename(staging, path)) {
    QFile::remove(staging);
    setError(error, QStringLiteral("cannot move the new database to %1").arg(path));
    return false;
  }
  if (!ok) QFile::remove(staging);
  // Any rollback journal SQLite leaves under the staging name is removed, whatever the outcome.
  QFile::remove(staging + QStringLiteral("-journal"));
  return ok;
}

}  // namespace db
