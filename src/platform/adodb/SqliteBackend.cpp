#include "platform/adodb/SqliteBackend.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/adodb/LockWait.h"

#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteFunctions.h"
#include "platform/adodb/SqliteTextOrder.h"
#include "platform/adodb/SqliteTypes.h"

namespace adodb {

namespace {

constexpr int kBusyTimeoutMs = 600000;  // with no command time-out

int progressHandler(void* p) { return static_cast<QDeadlineTimer*>(p)->hasExpired() ? 1 : 0; }

// A lock of another program that ran out of time is the server's lock time-out, named with the file. A
// table locked by this connection itself (also 1222) keeps the engine's own text.
AdoError lockTimeout(const AdoError& e, const QString& file) {
  if (!e.Description.contains(QLatin1String("database is locked"))) return e;
  AdoError r = e;
  r.Description = QStringLiteral("Se agotó la espera del bloqueo: otro programa tiene bloqueada la base de datos \"%1\"").arg(file);
  return r;
}

// Declared type of a result column, else the storage class of its first value.
void describeColumns(sqlite3_stmt* st, ResultSet* rs, QVector<CellKind>* kinds, bool haveRow) {
  const int n = sqlite3_column_count(st);
  rs->columns.resize(n);
  kinds->resize(n);
  for (int c = 0; c < n; ++c) {
    ColumnInfo& col = rs->columns[c];
    col.name = QString::fromUtf8(sqlite3_column_name(st, c));
    if (const char* t = sqlite3_column_table_name(st, c)) col.baseTable = QString::fromUtf8(t);
    if (const char* o = sqlite3_column_origin_name(st, c)) col.baseColumn = QString::fromUtf8(o);
    const char* decl = sqlite3_column_decltype(st, c);
    if (decl) describeDeclaredType(QString::fromUtf8(decl), &col, &(*kinds)[c]);
    else describeStorageClass(haveRow ? sqlite3_column_type(st, c) : SQLITE_NULL, &col, &(*kinds)[c]);
    // A computed column (getDate(), MAX(date), ISNULL(date, ...)) holding the stored date form is a date,
    // as the server would type it.
    if (!decl && haveRow && sqlite3_column_type(st, c) == SQLITE_TEXT) {
      const int n = sqlite3_column_bytes(st, c);
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      if ((n == 19 || n == 23) && parseStoredDate(p, n).isValid()) {
        col.type = adDBTimeStamp;
        col.definedSize = 16;
        (*kinds)[c] = CellKind::Date;
      }
    }
  }
}

// The connections still open when the program ends are closed then. The suite's programs keep their
// connection for the whole run and end through exit(); left open, each one left its write-ahead log
// behind, and the next start of any program read the whole log back (up to a thousand pages) before its
// first statement. Closed, the last connection folds the log into the database and removes it.
struct Abiertas {
  std::mutex mutex;
  std::unordered_set<SqliteBackend*> backends;
};

Abiertas& abiertas() {
  // Never destroyed, and its exit handler registered once it exists: the handler runs before any static
  // that could still hold a connection is torn down after it.
  static Abiertas* a = [] {
    auto* n = new Abiertas;
    std::atexit([] {
      std::vector<SqliteBackend*> quedan;
      {
        std::lock_guard<std::mutex> l(abiertas().mutex);
        quedan.assign(abiertas().backends.begin(), abiertas().backends.end());
      }
      for (SqliteBackend* b : quedan) b->close();
    });
    return n;
  }();
  return *a;
}

}  // namespace

SqliteBackend::~SqliteBackend() { close(); }

// Waits for another program's lock up to the limit, telling the user once what it waits for.
int SqliteBackend::busyHandler(void* self, int count) {
  auto* b = static_cast<SqliteBackend*>(self);
  if (count == 0) {
    b->m_busySince.start();
    b->m_busyNotified = false;
  }
  const qint64 waited = b->m_busySince.elapsed();
  if (waited >= b->m_busyLimitMs) return 0;
  if (!b->m_busyNotified && waited >= 200) {
    b->m_busyNotified = true;
    notifyLockWait(true, b->m_file, static_cast<int>((b->m_busyLimitMs + 999) / 1000));
  }
  if (b->m_busyNotified && lockWaitGivenUp()) return 0;
  QThread::msleep(static_cast<unsigned long>(qMin<qint64>(count < 5 ? 5 : 50, b->m_busyLimitMs - waited)));
  return 1;
}

void SqliteBackend::setBusyLimit(qint64 ms) {
  m_busyLimitMs = ms;
  sqlite3_busy_handler(m_db, &SqliteBackend::busyHandler, this);
}

void SqliteBackend::endBusyWait() {
  if (!m_busyNotified) return;
  m_busyNotified = false;
  notifyLockWait(false, m_file, 0);
}

bool SqliteBackend::open(const ConnectionTarget& target, int loginTimeout, AdoError* error) {
  close();
  m_file = target.sqliteFile;
  m_database = target.database;
  if (m_file.isEmpty() || !QFileInfo(m_file).isFile()) {
    *error = {E_FAIL_,
              QStringLiteral("No se puede abrir la base de datos \"%1\": no existe el archivo %2")
                  .arg(target.database, m_file.isEmpty() ? target.database : m_file),
              QStringLiteral("SQLite"), QStringLiteral("42000"), nativeCannotOpenDatabase};
    return false;
  }
  const QByteArray path = m_file.toUtf8();
  int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = registerSqliteExtensions(m_db);
  // Another program's lock is waited for no longer than the connection time-out.
  if (rc == SQLITE_OK) setBusyLimit(loginTimeout > 0 ? qint64(loginTimeout) * 1000 : kBusyTimeoutMs);
  // No automatic indexes: SQLite builds them for a join over a view or a column without an index of its own,
  // and their lookups compare text bytewise, past the columns' ZEN_CI collation, so a receipt's "PG" would
  // not find its voucher's "PG  " (the server ignores trailing blanks). The join then compares row by row.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA automatic_index=OFF;",
                      nullptr, nullptr, nullptr);
  // The schema is read now, so that a lock held on it shows here and not in the first statement.
  if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
  // A file of an older text order has its indexes rebuilt before anything reads them.
  char* reorderFailure = nullptr;
  if (rc == SQLITE_OK) rc = zen_sqlite_update_text_order(m_db, &reorderFailure);
  endBusyWait();
  if (rc != SQLITE_OK) {
    *error = sqliteError(m_db, rc);
    if (reorderFailure) error->Description = QString::fromUtf8(reorderFailure);
    sqlite3_free(reorderFailure);
    const int primary = rc & 0xff;
    const QString folder = QFileInfo(m_file).absolutePath();
    if (error->NativeError == nativeLockTimeout) {
      *error = lockTimeout(*error, m_file);
    } else if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) &&
               (::access(path.constData(), W_OK) != 0 || ::access(QFile::encodeName(folder).constData(), W_OK) != 0)) {
      // The file and its folder take the journal beside it: either one read-only and nothing can be written.
      error->Description =
          QStringLiteral("No se puede escribir en la base de datos \"%1\": el archivo o su carpeta \"%2\" es de solo lectura")
              .arg(m_file, folder);
      error->NativeError = nativeReadOnlyDatabase;
    } else if (primary == SQLITE_FULL ||
               (primary == SQLITE_IOERR && (sqlite3_system_errno(m_db) == ENOSPC || sqlite3_system_errno(m_db) == EFBIG))) {
      error->Description =
          QStringLiteral("La base de datos \"%1\" no puede crecer: el disco está lleno o se alcanzó el límite de tamaño de archivo")
              .arg(m_file);
      error->NativeError = nativeDiskFull;
    }
    close();
    return false;
  }
  {
    std::lock_guard<std::mutex> l(abiertas().mutex);
    abiertas().backends.insert(this);
  }
  resetTransactions();
  return true;
}

void SqliteBackend::close() {
  if (m_db) {
    sqlite3_close_v2(m_db);
    std::lock_guard<std::mutex> l(abiertas().mutex);
    abiertas().backends.erase(this);
  }
  m_db = nullptr;
  resetTransactions();
}

bool SqliteBackend::setCurrentDatabase(const QString& name, AdoError*) {
  // One file per connection: the name is kept for callers that read it back.
  m_database = name;
  return true;
}

BatchResult SqliteBackend::execute(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds) {
  // Waiting for another copy's write lock counts against the command time-out, as a server lock wait does;
  // a "BEGIN TRANSACTION" of the batch waits as its statements do.
  qint64 limit = timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : kBusyTimeoutMs;
  if (lockWaitLimit() > 0) limit = qMin(limit, qint64(lockWaitLimit()) * 1000);
  setBusyLimit(limit);
  if (!params.isEmpty()) {
    BatchResult r;
    r.failed = !runStatement(sql, params, timeoutSeconds, &r.results, &r.errors);
    for (const ResultSet& one : r.results)
      if (!one.hasColumns() && one.recordsAffected >= 0) r.recordsAffected = qMax<qint64>(0, r.recordsAffected) + one.recordsAffected;
    return r;
  }
  return runTranslated(sql, timeoutSeconds);
}

bool SqliteBackend::runStatement(const QString& sql, const QVector<rt::Value>& params, int timeoutSeconds, QVector<ResultSet>* results,
                                 QList<AdoError>* errors) {
  const QByteArray text = sql.toUtf8();
  const char* tail = text.constData();
  const char* end = tail + text.size();
  QDeadlineTimer deadline(timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : -1);
  if (timeoutSeconds > 0) {
    sqlite3_progress_handler(m_db, 10000, progressHandler, &deadline);
    zen_sqlite_set_deadline(m_db, timeoutSeconds * 1000);
  }
  auto done = [&](bool ok) {
    if (timeoutSeconds > 0) {
      sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
      zen_sqlite_set_deadline(nullptr, 0);
    }
    endBusyWait();
    if (!ok && !errors->isEmpty() && errors->last().NativeError == nativeLockTimeout) errors->last() = lockTimeout(errors->last(), m_file);
    return ok;
  };
  int bound = 0;
  while (tail < end) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &st, &tail);
    if (rc != SQLITE_OK) {
      errors->append(sqliteError(m_db, rc));
      return done(false);
    }
    if (!st) continue;  // blanks or a comment
    const int markers = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= markers; ++i) {
      const rt::Value v = bound < params.size() ? params[bound] : rt::Value::null();
      ++bound;
      rc = bindValue(st, i, v);
      if (rc != SQLITE_OK) {
        errors->append(sqliteError(m_db, rc));
        sqlite3_finalize(st);
        return done(false);
      }
    }
    ResultSet rs;
    QVector<CellKind> kinds;
    const int cols = sqlite3_column_count(st);
    rc = sqlite3_step(st);
    if (cols > 0) {
      describeColumns(st, &rs, &kinds, rc == SQLITE_ROW);
      rc = fetchRows(st, rc, kinds, &rs);
    }
    const bool readOnly = sqlite3_stmt_readonly(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      errors->append(sqliteError(m_db, rc));
      sqlite3_finalize(st);
      return done(false);
    }
    sqlite3_finalize(st);
    if (cols == 0) rs.recordsAffected = readOnly ? -1 : sqlite3_changes(m_db);
    results->append(std::move(rs));
  }
  return done(true);
}

bool SqliteBackend::simple(const char* sql, AdoError* error) {
  const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
  endBusyWait();
  if (rc == SQLITE_OK) return true;
  *error = sqliteError(m_db, rc);
  if (error->NativeError == nativeLockTimeout) *error = lockTimeout(*error, m_file);
  return false;
}

// IMMEDIATE takes the write lock at once, so two copies never deadlock upgrading a read lock.
bool SqliteBackend::engineBegin(AdoError* error) { return simple("BEGIN IMMEDIATE", error); }
bool SqliteBackend::engineCommit(AdoError* error) { return simple("COMMIT", error); }
bool SqliteBackend::engineRollback(AdoError* error) { return simple("ROLLBACK", error); }
bool SqliteBackend::engineInTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

bool SqliteBackend::tables(QVector<TableInfo>* out, AdoError* error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(
      m_db, "SELECT name, type FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%' ORDER BY name", -1, &st,
      nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      TableInfo t;
      t.catalog = m_database;
      t.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      t.type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).toUpper();
      out->append(t);
    }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *error = sqliteError(m_db, rc);
    return false;
  }
  return true;
}

bool SqliteBackend::columns(const QString& table, QVector<ColumnSchema>* out, AdoError* error) {
  QVector<TableInfo> names;
  if (!tables(&names, error)) return false;
  for (const TableInfo& t : names) {
    if (!table.isEmpty() && t.name.compare(table.trimmed(), Qt::CaseInsensitive) != 0) continue;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(?1)", -1, &st, nullptr);
    const QByteArray name = t.name.toUtf8();
    if (rc == SQLITE_OK) sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ColumnSchema c;
        c.catalog = m_database;
        c.table = t.name;
        c.ordinal = sqlite3_column_int(st, 0) + 1;
        c.column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        ColumnInfo info;
        CellKind kind;
        describeDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))), &info, &kind);
        c.type = info.type;
        c.maxLength = (kind == CellKind::Text) ? info.definedSize : 0;
        c.nullable = sqlite3_column_int(st, 3) == 0;
        if (const unsigned char* d = sqlite3_column_text(st, 4)) c.defaultValue = QString::fromUtf8(reinterpret_cast<const char*>(d));
        out->append(c);
      }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
      *error = sqliteError(m_db, rc);
      return false;
    }
  }
  return true;
}

QStringList SqliteBackend::primaryKey(const QString& table) {
  QStringList keys;
  sqlite3_stmt* st = nullptr;
  const QByteArray name = table.toUtf8();
  if (sqlite3_prepare_v2(m_db, "SELECT name, pk FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  sqlite3_finalize(st);
  return keys;
}

}  // namespace adodb
