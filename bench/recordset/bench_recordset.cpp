// A 100,000-row, 10-column query through the layer, against bare loops over the same engine, in one run:
//   sqlite open                   backend vs a bare sqlite3_step loop reading every cell    target <= 1.3x
//   sqlite open + read all        Fields(i).Value() on every row vs the bare loop turning
//                                 every cell into the program's value type                  target <= 1.3x
//   odbc open                     backend vs a bare SQLFetch/SQLGetData loop                target <= 1.5x
//   date conversion               a stored date made the program's local date and time      target <= 0.3 us
//   sort by a text column         ORDER BY in the program's collation vs SQLite's NOCASE    target <= 1.6x
//   peak heap of an open recordset vs the bytes of its values as text: sqlite, and the program's own share
//   of odbc's (the driver's, measured on the bare loop, left out)                          target <= 1.5x;
//   odbc's whole peak, the driver's buffer included, is printed beside it.
// The dates are measured as a program started without TZ meets them: when this one was started with TZ set,
// it starts itself again without it.
// The bare sqlite loops open their connection as the backend does (no mutex): a serialised connection would
// pay a lock on every call and flatter the layer. Each benchmark runs several repetitions, interleaved at random so that a load that comes
// and goes falls on all of them; the ratios are of the medians of CPU time.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "HeapCounter.h"
#include "platform/adodb/BlockPool.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/adodb/SqliteTypes.h"
#include "platform/runtime/Value.h"

namespace {

constexpr int kRows = 100000;
const char* kQuery = "SELECT Id, A, B, C, D, E, F, G, H, I FROM Bench";

struct Env {
  QTemporaryDir dir;
  QString file;
  QString odbcString;
  Env() {
    file = dir.path() + QStringLiteral("/bench.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    adodb::registerSqliteExtensions(db);
    sqlite3_exec(db,
                 "CREATE TABLE Bench (Id int PRIMARY KEY, A int, B int, C bigint, D float, E float, "
                 "F varchar(40) COLLATE ZEN_CI, G varchar(40) COLLATE ZEN_CI, H varchar(20) COLLATE ZEN_CI, I datetime);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Bench VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      char f[48], g[48], h[24], date[24];
      std::snprintf(f, sizeof f, "Cliente número %d", i);
      std::snprintf(g, sizeof g, "Calle %d, Ciudad %d", i % 977, i % 31);
      std::snprintf(h, sizeof h, "C%07d", i);
      std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:00", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
      sqlite3_bind_int(st, 1, i);
      sqlite3_bind_int(st, 2, i % 1000);
      sqlite3_bind_int(st, 3, i * 7);
      sqlite3_bind_int64(st, 4, 10000000000LL + i);
      sqlite3_bind_double(st, 5, i * 1.25);
      sqlite3_bind_double(st, 6, i / 3.0);
      sqlite3_bind_text(st, 7, f, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 8, g, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 9, h, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 10, date, -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    qputenv("ZEN_APP_DIR", dir.path().toUtf8());

    QFile ini(dir.path() + QStringLiteral("/odbcinst.ini"));
    if (ini.open(QIODevice::WriteOnly)) ini.write("[BenchSQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
    ini.close();
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    odbcString = QStringLiteral("Driver={BenchSQLite3};Database=") + file + QStringLiteral(";LoadExt=") + adodb::sqliteExtensionPath() +
                 QLatin1Char(';');
  }
};

Env& env() {
  static Env e;
  return e;
}

const QString kSqliteString = QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =bench.db;UId=sa;Pwd=;");

// The connection the backend makes: no per-call mutex (one connection, one thread).
sqlite3* openBare() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(env().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  adodb::registerSqliteExtensions(db);
  return db;
}

void BM_SqliteBare(benchmark::State& state) {
  sqlite3* db = openBare();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
      for (int c = 4; c < 6; ++c) benchmark::DoNotOptimize(sqlite3_column_double(st, c));
      for (int c = 6; c < 10; ++c) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
      }
      ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  sqlite3_close(db);
}

// The same loop, each cell made the program's value: numbers, texts from UTF-8, the date parsed.
void BM_SqliteBareValues(benchmark::State& state) {
  sqlite3* db = openBare();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(rt::Value(qint64(sqlite3_column_int64(st, c))));
      for (int c = 4; c < 6; ++c) benchmark::DoNotOptimize(rt::Value(sqlite3_column_double(st, c)));
      for (int c = 6; c < 9; ++c) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        benchmark::DoNotOptimize(rt::Value(QString::fromUtf8(p, sqlite3_column_bytes(st, c))));
      }
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 9));
      benchmark::DoNotOptimize(rt::Value(adodb::parseStoredDate(p, sqlite3_column_bytes(st, 9))));
      ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  sqlite3_close(db);
}

// The rows sorted by a text column: F's texts hold an accented letter, so both paths of a comparison run.
// The program's collation against SQLite's own case-ignoring one, which knows no letter beyond ASCII.
void sortBare(benchmark::State& state, const char* query) {
  sqlite3* db = openBare();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, query, -1, &st, nullptr);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
      ++rows;
    }
    sqlite3_finalize(st);
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  sqlite3_close(db);
}

void BM_SortCollation(benchmark::State& state) { sortBare(state, "SELECT F FROM Bench ORDER BY F"); }
void BM_SortNoCase(benchmark::State& state) { sortBare(state, "SELECT F FROM Bench ORDER BY F COLLATE NOCASE"); }

// Stored date texts, each a different day and time, so that nothing a reader keeps between cells serves.
std::vector<std::string> storedDates() {
  std::vector<std::string> texts;
  for (int i = 0; i < 4096; ++i) {
    char t[24];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d %02d:%02d:%02d", 1990 + i % 40, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 59);
    texts.emplace_back(t);
  }
  return texts;
}

// One conversion an item: the stored text to the program's date value (a local date and time).
void BM_DateConversion(benchmark::State& state) {
  const std::vector<std::string> texts = storedDates();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& t = texts[i++ & 4095];
    benchmark::DoNotOptimize(rt::Value(adodb::parseStoredDate(t.data(), int(t.size()))));
  }
  state.SetItemsProcessed(state.iterations());
}

void openThroughLayer(benchmark::State& state, const QString& connectionString) {
  adodb::Connection cn;
  cn.Open(connectionString);
  for (auto _ : state) {
    adodb::Recordset rs;
    rs.Open(QString::fromLatin1(kQuery), cn);
    if (rs.RecordCount() != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(rs.Fields(9).Value());
  }
}

void BM_SqliteLayer(benchmark::State& state) { openThroughLayer(state, kSqliteString); }

void BM_SqliteLayerReadAll(benchmark::State& state) {
  adodb::Connection cn;
  cn.Open(kSqliteString);
  for (auto _ : state) {
    adodb::Recordset rs;
    rs.Open(QString::fromLatin1(kQuery), cn);
    for (; !rs.Eof(); rs.MoveNext())
      for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(rs.Fields(c).Value());
  }
}

// For reference: the program mostly reads by column name.
void BM_SqliteLayerReadByName(benchmark::State& state) {
  static const QString names[] = {QStringLiteral("Id"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                  QStringLiteral("E"),  QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("i")};
  adodb::Connection cn;
  cn.Open(kSqliteString);
  for (auto _ : state) {
    adodb::Recordset rs;
    rs.Open(QString::fromLatin1(kQuery), cn);
    for (; !rs.Eof(); rs.MoveNext())
      for (const QString& n : names) benchmark::DoNotOptimize(rs.Fields(n).Value());
  }
}

struct OdbcBare {
  SQLHENV henv = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
  OdbcBare() {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv);
    SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, henv, &dbc);
    const QByteArray cs = env().odbcString.toUtf8();
    connected = SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)cs.constData(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  }
  ~OdbcBare() {
    if (connected) SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, henv);
  }
};

// Rows read; every cell fetched as the backend fetches it.
long readOdbcBare(SQLHDBC dbc) {
  SQLHSTMT st;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
  SQLExecDirect(st, (SQLCHAR*)kQuery, SQL_NTS);
  long rows = 0;
  while (SQL_SUCCEEDED(SQLFetch(st))) {
    SQLLEN ind;
    for (SQLUSMALLINT c = 1; c <= 4; ++c) {
      SQLBIGINT v;
      SQLGetData(st, c, SQL_C_SBIGINT, &v, 0, &ind);
      benchmark::DoNotOptimize(v);
    }
    for (SQLUSMALLINT c = 5; c <= 6; ++c) {
      double v;
      SQLGetData(st, c, SQL_C_DOUBLE, &v, 0, &ind);
      benchmark::DoNotOptimize(v);
    }
    for (SQLUSMALLINT c = 7; c <= 9; ++c) {
      SQLWCHAR buf[128];
      SQLGetData(st, c, SQL_C_WCHAR, buf, sizeof buf, &ind);
      benchmark::DoNotOptimize(buf);
    }
    SQL_TIMESTAMP_STRUCT ts;
    SQLGetData(st, 10, SQL_C_TYPE_TIMESTAMP, &ts, 0, &ind);
    benchmark::DoNotOptimize(ts);
    ++rows;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  return rows;
}

void BM_OdbcBare(benchmark::State& state) {
  OdbcBare odbc;
  if (!odbc.connected) {
    state.SkipWithError("no ODBC connection");
    return;
  }
  for (auto _ : state)
    if (readOdbcBare(odbc.dbc) != kRows) state.SkipWithError("wrong row count");
}

void BM_OdbcLayer(benchmark::State& state) { openThroughLayer(state, env().odbcString); }

BENCHMARK(BM_SqliteBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteBareValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteLayerReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteLayerReadByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdbcBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdbcLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateConversion)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SortCollation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNoCase)->Unit(benchmark::kMillisecond);

// Bytes of every value of the query as text, as the engine writes them.
long long valueTextBytes() {
  sqlite3* db = openBare();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr);
  long long bytes = 0;
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      sqlite3_column_text(st, c);
      bytes += sqlite3_column_bytes(st, c);
    }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return bytes;
}

// Most heap the process holds beyond what it held before, from opening the recordset until it is closed.
long long recordsetPeakBytes(const QString& connectionString) {
  adodb::Connection cn;
  cn.Open(connectionString);
  {
    adodb::Recordset warm;
    warm.Open(QString::fromLatin1(kQuery), cn);
  }                             // engine caches and statements settle
  adodb::blockpool::release();  // the recordset's blocks count in full, none taken from an earlier one
  const long long before = heap::current();
  heap::resetPeak();
  {
    adodb::Recordset rs;
    rs.Open(QString::fromLatin1(kQuery), cn);
    if (rs.RecordCount() != kRows) return -1;
  }
  return heap::peak() - before;
}

// The same for the bare ODBC loop: what the driver itself holds while a result is read.
long long odbcDriverPeakBytes() {
  OdbcBare odbc;
  readOdbcBare(odbc.dbc);
  const long long before = heap::current();
  heap::resetPeak();
  if (readOdbcBare(odbc.dbc) != kRows) return -1;
  return heap::peak() - before;
}

// A run started with TZ set starts again without it (the environment it was started with is in /proc).
void withoutTimeZone(char** argv) {
  QFile start(QStringLiteral("/proc/self/environ"));
  if (!start.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& v : start.readAll().split('\0'))
    if (v.startsWith("TZ=")) {
      unsetenv("TZ");
      execv("/proc/self/exe", argv);
    }
}

}  // namespace

int main(int argc, char** argv) {
  withoutTimeZone(argv);
  env();
  // Medians of CPU time per iteration (the thread's: page faults and system calls included); on a loaded
  // machine real time also counts the waits for a core that other programs hold.
  bench::initialize(argc, argv, {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.3"});
  const double loadBefore = bench::loadAverage();
  bench::Medians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nmedians of CPU time; load average %.2f before, %.2f after\n", loadBefore, bench::loadAverage());
  auto ratio = [&](const char* what, const char* layer, const char* bare, double target) {
    if (!reporter.cpu.count(layer) || !reporter.cpu.count(bare)) return;
    const double r = reporter.cpu[layer] / reporter.cpu[bare];
    const double wall = reporter.real[layer] / reporter.real[bare];
    if (target <= 0) {
      std::printf("%-32s %-24s / %-20s = %5.2fx (real time %4.2fx; reference, no target)\n", what, layer, bare, r, wall);
      return;
    }
    std::printf("%-32s %-24s / %-20s = %5.2fx (real time %4.2fx; target <= %.1fx) %s\n", what, layer, bare, r, wall, target,
                r <= target ? "OK" : "OVER");
  };
  ratio("sqlite open", "BM_SqliteLayer", "BM_SqliteBare", 1.3);
  ratio("sqlite open + read every value", "BM_SqliteLayerReadAll", "BM_SqliteBareValues", 1.3);
  ratio("odbc open", "BM_OdbcLayer", "BM_OdbcBare", 1.5);
  ratio("sqlite open + read by name", "BM_SqliteLayerReadByName", "BM_SqliteBareValues", 0);
  ratio("sort by a text column", "BM_SortCollation", "BM_SortNoCase", 1.6);
  if (reporter.cpu.count("BM_DateConversion")) {
    const double us = reporter.cpu["BM_DateConversion"] / 1000;
    std::printf("%-32s %.3f us, TZ unset at start (target <= 0.3 us) %s\n", "date conversion", us, us <= 0.3 ? "OK" : "OVER");
  }
  const double text = static_cast<double>(valueTextBytes());
  auto memory = [&](const char* what, long long peak, double target) {
    const double r = peak / text;
    if (target <= 0) {
      std::printf("%-40s %5.1f MB / values as text %.1f MB = %5.2fx (no target)\n", what, peak / 1e6, text / 1e6, r);
      return;
    }
    std::printf("%-40s %5.1f MB / values as text %.1f MB = %5.2fx (target <= %.1fx) %s\n", what, peak / 1e6, text / 1e6, r, target,
                peak >= 0 && r <= target ? "OK" : "OVER");
  };
  memory("sqlite recordset, peak heap", recordsetPeakBytes(kSqliteString), 1.5);
  // The SQLite ODBC driver holds a whole result itself while it is read: the bare loop shows how much.
  const long long odbcPeak = recordsetPeakBytes(env().odbcString), driverPeak = odbcDriverPeakBytes();
  memory("odbc recordset, whole peak heap", odbcPeak, 0);
  std::printf("%-40s %5.1f MB\n", "  of which the driver's (bare loop)", driverPeak / 1e6);
  memory("odbc recordset, the program's own share", odbcPeak - driverPeak, 1.5);
  benchmark::Shutdown();
  return 0;
}
