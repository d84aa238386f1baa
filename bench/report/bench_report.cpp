// The booklet report to PDF, all in one run:
//   BM_Report/10000       the runner: definition, selection, rows through the connection, layout, PDF
//   BM_Floor/10000        a bare loop: sqlite3 rows, the same cell texts drawn with QPainter on QPdfWriter
//   BM_Reportlab/10000    python3-reportlab rendering the same rows as a table
//   BM_Report/100000      time, compared with 10,000 rows
//   BM_ReportPeakMemory   100,000 rows in a fresh process; peak resident memory (MB) as a counter
// Targets: Report >= 8x faster than reportlab, <= 1.5x the floor; 100,000 rows < 100 MB and <= 11x 10,000.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchDatabase.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/reportlib/Reporte.h"

namespace {

// ZEN_BENCH_DIR keeps the generated databases between runs; else a temporary folder.
struct BenchFolder {
  QTemporaryDir temp;
  QString path() const { return qEnvironmentVariableIsSet("ZEN_BENCH_DIR") ? qEnvironmentVariable("ZEN_BENCH_DIR") : temp.path(); }
  QString filePath(const QString& name) const { return QDir(path()).filePath(name); }
};

BenchFolder& folder() {
  static BenchFolder dir;
  return dir;
}

void runReport(const QString& database, const QString& pdf) {
  adodb::Connection connection;
  connection.Open(QStringLiteral("Provider=SQLITE;Server=SQLITE;Database=%1;").arg(database));
  reportlib::Reporte r;
  r.setRutaAplicacion(QStringLiteral(ZEN_PROGRAM_FOLDER));  // its reports/ folder
  r.setConnection(&connection);
  r.Formulas({QStringLiteral("parametros= 'Fecha:  -   Cuenta: -  Numero:  - '")}, 5);
  r.setDestino(reportlib::Reporte::DestinoArchivo);
  r.Propiedad(QStringLiteral("PrintFileName"), pdf);
  r.Propiedad(QStringLiteral("PrintFileType"), 31);
  r.EjecutaReporte(QStringLiteral("RP_V_MV_BONOS"), {QString()}, QString(), QString(),
                   QStringLiteral("NombreEmpresa = 'Bonos del Litoral S.A.'"), QStringLiteral("Telefono = '0341 4123456'"),
                   QStringLiteral("Direccion = 'San Martín 1234 '"), QStringLiteral("Localidad = 'Rosario'"));
}

void BM_Report(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  const QString pdf = folder().filePath(QStringLiteral("report-%1.pdf").arg(state.range(0)));
  for (auto _ : state) runReport(db, pdf);
  state.counters["rows"] = double(state.range(0));
}

QString text(sqlite3_stmt* st, int c) {
  const unsigned char* t = sqlite3_column_text(st, c);
  return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// The floor: fetch, turn each cell into its text, draw it; no layout, no formats beyond the plain texts.
void BM_Floor(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  const QString pdf = folder().filePath(QStringLiteral("floor-%1.pdf").arg(state.range(0)));
  const double x[] = {12, 30, 54, 74, 94, 120, 154, 168};  // mm
  for (auto _ : state) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    adodb::registerSqliteExtensions(h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT IdBono, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Recepcionados, Estado "
                       "FROM v_mv_bonos ORDER BY Cuenta, IdBono",
                       -1, &st, nullptr);
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    p.setFont(font);
    const double scale = 600 / 25.4;
    int line = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (line == 56) {
        writer.newPage();
        line = 0;
      }
      const double y = (48 + line * 4.6) * scale;
      const QString cells[] = {QString::number(sqlite3_column_int(st, 0)), text(st, 1).left(10), QString::number(sqlite3_column_int(st, 2)),
                               QString::number(sqlite3_column_int(st, 3)), QString::number(sqlite3_column_double(st, 4), 'f', 2),
                               text(st, 5), QString::number(sqlite3_column_int(st, 6)), text(st, 7)};
      for (int c = 0; c < 8; ++c) p.drawText(QPointF(x[c] * scale, y), cells[c]);
      ++line;
    }
    p.end();
    sqlite3_finalize(st);
    sqlite3_close(h);
  }
}

void BM_Reportlab(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  const QString pdf = folder().filePath(QStringLiteral("reportlab-%1.pdf").arg(state.range(0)));
  for (auto _ : state) {
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEN_REPORTLAB_SCRIPT), db, pdf});
    if (!py.waitForFinished(600000) || py.exitCode() != 0) {
      state.SkipWithError(py.readAllStandardError().constData());
      return;
    }
  }
}

// 100,000 rows in a child process started for it: its peak resident memory is the report's alone.
void BM_ReportPeakMemory(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), 100000);
  const QString pdf = folder().filePath(QStringLiteral("report-mem.pdf"));
  double peakMb = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      const QByteArray a = db.toLocal8Bit(), b = pdf.toLocal8Bit();
      execl("/proc/self/exe", "bench_report", "--child-report", a.constData(), b.constData(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("child report failed");
      return;
    }
    peakMb = usage.ru_maxrss / 1024.0;
  }
  state.counters["peak_MB"] = peakMb;
}

}  // namespace

BENCHMARK(BM_Report)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Floor)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Reportlab)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Report)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--child-report") {
    runReport(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
