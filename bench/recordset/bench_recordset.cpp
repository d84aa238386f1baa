// Opening a 100,000-row, 10-column query through the layer, against bare loops over the same engine:
// sqlite backend vs sqlite3_step (target <= 1.5x), odbc backend vs SQLFetch/SQLGetData (target <= 2x).
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteCollation.h"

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
    odbcString = QStringLiteral("Driver={BenchSQLite3};Database=") + file + QStringLiteral(";LoadExt=") +
                 adodb::sqliteExtensionPath() + QLatin1Char(';');
  }
};

Env& env() {
  static Env e;
  return e;
}

void BM_SqliteBare(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(env().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  adodb::registerSqliteExtensions(db);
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

void BM_SqliteLayer(benchmark::State& state) {
  openThroughLayer(state, QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =bench.db;UId=sa;Pwd=;"));
}

// For reference: open and then read every value through Fields (cells become values when read).
void BM_SqliteLayerReadAll(benchmark::State& state) {
  adodb::Connection cn;
  cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SQLITE;Database =bench.db;UId=sa;Pwd=;"));
  for (auto _ : state) {
    adodb::Recordset rs;
    rs.Open(QString::fromLatin1(kQuery), cn);
    for (; !rs.Eof(); rs.MoveNext())
      for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(rs.Fields(c).Value());
  }
}

void BM_OdbcBare(benchmark::State& state) {
  SQLHENV henv;
  SQLHDBC dbc;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv);
  SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, henv, &dbc);
  const QByteArray cs = env().odbcString.toUtf8();
  if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)cs.constData(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
    state.SkipWithError("no ODBC connection");
    return;
  }
  for (auto _ : state) {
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
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, henv);
}

void BM_OdbcLayer(benchmark::State& state) { openThroughLayer(state, env().odbcString); }

BENCHMARK(BM_SqliteBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SqliteLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SqliteLayerReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OdbcBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OdbcLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's real time per iteration so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  env();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* layer, const char* bare, double target) {
    if (!reporter.times.count(layer) || !reporter.times.count(bare)) return;
    const double r = reporter.times[layer] / reporter.times[bare];
    std::printf("%-16s / %-14s = %.2fx (target <= %.1fx) %s\n", layer, bare, r, target, r <= target ? "OK" : "OVER");
  };
  ratio("BM_SqliteLayer", "BM_SqliteBare", 1.5);
  ratio("BM_OdbcLayer", "BM_OdbcBare", 2.0);
  if (reporter.times.count("BM_SqliteLayerReadAll") && reporter.times.count("BM_SqliteBare"))
    std::printf("open + read every value / bare loop = %.2fx (reference, no target)\n",
                reporter.times["BM_SqliteLayerReadAll"] / reporter.times["BM_SqliteBare"]);
  benchmark::Shutdown();
  return 0;
}
