// The booklet report to PDF against honest baselines, all in one run:
//   BM_Report/10000            the runner: definition, selection, rows through the connection, layout, PDF
//   BM_GlyphFloor/10000        the floor: the same document from a bare sqlite3 loop, drawn as cached glyph runs
//   BM_ReportlabCanvas/10000   python3-reportlab's canvas API drawing the same document (reportlab_canvas.py)
//   BM_ReportlabTable/10000    the old baseline, kept for the record: the rows alone as a LongTable
//   BM_Report/100000, /1000000 time at scale
//   BM_ReportPeakMemory/N      N rows in a fresh process; its peak resident memory (MB) as a counter
// Targets: Report/10000 >= 3x faster than the canvas script and <= 1.15x the floor; 1,000,000 rows <= 10.5x
// the 100,000 time and peak memory <= 188 MB. The 10,000-row runs are repeated and interleaved at random, so a
// load that comes and goes falls on all of them. Each run's time is the CPU time (user + system) of the
// process that does the work: this one for the program and the floor, the child for a script; on a shared
// machine real time also counts the waits for a core. Real time is kept as the counter wall_ms. Ratios are
// of medians, printed with the load average.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchDatabase.h"
#include "BenchFigures.h"
#include "GlyphFloor.h"
#include "platform/adodb/Connection.h"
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

QString pdfOf(const char* what, qint64 rows) { return folder().filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(what)).arg(rows)); }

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

double seconds(const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; }
double cpuSeconds(const rusage& u) { return seconds(u.ru_utime) + seconds(u.ru_stime); }
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Times one run done here: CPU time as the iteration's time, real time into wall_ms.
template <typename F>
void timeHere(benchmark::State& state, double& wall, F&& work) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const double start = now();
  work();
  wall += now() - start;
  getrusage(RUSAGE_SELF, &after);
  state.SetIterationTime(cpuSeconds(after) - cpuSeconds(before));
}

// Runs a program to its end; its resource use, or false when it failed.
bool runChild(const std::vector<QByteArray>& argv, rusage* usage) {
  std::vector<char*> args;
  for (const QByteArray& a : argv) args.push_back(const_cast<char*>(a.constData()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && wait4(pid, &status, 0, usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Report(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  double wall = 0;
  for (auto _ : state) timeHere(state, wall, [&] { runReport(db, pdfOf("report", state.range(0))); });
  state.counters["rows"] = double(state.range(0));
  state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
}

void BM_GlyphFloor(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  int pages = 0;
  double wall = 0;
  for (auto _ : state) timeHere(state, wall, [&] { pages = drawGlyphFloor(db, pdfOf("floor", state.range(0))); });
  state.counters["pages"] = pages;
  state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
}

void reportlab(benchmark::State& state, const char* script, const char* what) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  const std::vector<QByteArray> argv{"/usr/bin/python3", QByteArray(ZEN_BENCH_REPORT_DIR "/") + script, QFile::encodeName(db),
                                     QFile::encodeName(pdfOf(what, state.range(0)))};
  double wall = 0;
  for (auto _ : state) {
    rusage usage{};
    const double start = now();
    if (!runChild(argv, &usage)) {
      state.SkipWithError("the reportlab script failed");
      return;
    }
    wall += now() - start;
    state.SetIterationTime(cpuSeconds(usage));
  }
  state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ReportlabCanvas(benchmark::State& state) { reportlab(state, "reportlab_canvas.py", "canvas"); }
void BM_ReportlabTable(benchmark::State& state) { reportlab(state, "reportlab_longtable.py", "longtable"); }

// Peak resident memory (MB) of a report run by its row count.
std::map<long long, double>& peakMb() {
  static std::map<long long, double> m;
  return m;
}

// N rows in a child process started for it, which says its own peak resident memory when it is done (the
// resident memory a forked child starts with is its parent's, and would count).
void BM_ReportPeakMemory(benchmark::State& state) {
  const QString db = benchDatabase(folder().path(), int(state.range(0)));
  const QString pdf = pdfOf("report-mem", state.range(0));
  double mb = 0;
  for (auto _ : state) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-report"), db, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      state.SkipWithError("child report failed");
      return;
    }
    mb = child.readAllStandardOutput().trimmed().toDouble() / 1024;
  }
  state.counters["peak_MB"] = mb;
  peakMb()[state.range(0)] = mb;
}

// The most resident memory this process held (kB), as the kernel counts it.
long long peakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

}  // namespace

BENCHMARK(BM_Report)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);
BENCHMARK(BM_GlyphFloor)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);
BENCHMARK(BM_ReportlabCanvas)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ReportlabTable)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);
// Five of each: one run of either size can take a quarter more CPU time on a loaded machine, and the ratio
// is of medians.
BENCHMARK(BM_Report)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Report)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ReportPeakMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

// What poppler makes of a PDF: its page count, whether every font is embedded, its text.
struct PdfFacts {
  int pages = -1;
  bool embedded = false;
  QString text;
};

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}

PdfFacts factsOf(const QString& pdf) {
  PdfFacts f;
  if (!QFile::exists(pdf)) return f;
  for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
    if (line.startsWith(QLatin1String("Pages:"))) f.pages = line.mid(6).trimmed().toInt();
  const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
  const qsizetype emb = fonts.isEmpty() ? -1 : fonts[0].indexOf(QLatin1String("emb"));
  f.embedded = fonts.size() > 2 && emb > 0;
  for (const QString& line : fonts.mid(2)) f.embedded = f.embedded && line.mid(emb, 3) == QLatin1String("yes");
  f.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
  return f;
}

void printFigures(bench::Medians& f, double loadBefore) {
  std::printf("\nmedians of CPU time (real time in brackets); load average %.2f before, %.2f after\n", loadBefore, bench::loadAverage());
  auto ratio = [&](const char* what, const std::string& a, const std::string& b, double target, bool atMost) {
    if (!f.real.count(a) || !f.real.count(b)) return;
    const double r = f.real[a] / f.real[b];  // manual time: CPU
    const double wall = f.counters[a]["wall_ms"] / f.counters[b]["wall_ms"];
    std::printf("%-40s %8.1f ms / %8.1f ms = %5.2fx (%5.2fx) ", what, f.real[a], f.real[b], r, wall);
    if (target <= 0) std::printf("for the record\n");
    else std::printf("target %s %.2fx %s\n", atMost ? "<=" : ">=", target, (atMost ? r <= target : r >= target) ? "OK" : "MISSED");
  };
  ratio("canvas script / report, 10,000 rows", "BM_ReportlabCanvas/10000", "BM_Report/10000", 3, false);
  ratio("report / glyph-run floor, 10,000 rows", "BM_Report/10000", "BM_GlyphFloor/10000", 1.15, true);
  ratio("report, 1,000,000 / 100,000 rows", "BM_Report/1000000", "BM_Report/100000", 10.5, true);
  ratio("LongTable script / report (record only)", "BM_ReportlabTable/10000", "BM_Report/10000", 0, false);
  for (const auto& [rows, mb] : peakMb())
    std::printf("peak memory, %7lld rows %24s %8.1f MB%s\n", rows, "", mb,
                rows == 1000000 ? (mb <= 188 ? " (target <= 188 MB) OK" : " (target <= 188 MB) MISSED") : "");
  const PdfFacts report = factsOf(pdfOf("report", 10000));
  std::printf("report PDF, 10,000 rows: %d pages, fonts %s, text %s\n", report.pages, report.embedded ? "embedded" : "NOT EMBEDDED",
              report.text.contains(QStringLiteral("Página 1 de %1").arg(report.pages)) ? "extractable" : "NOT EXTRACTABLE");
  for (const char* other : {"canvas", "floor"}) {
    const PdfFacts o = factsOf(pdfOf(other, 10000));
    if (o.pages < 0) continue;
    std::printf("%-6s PDF, 10,000 rows: %d pages, fonts %s, %s\n", other, o.pages, o.embedded ? "embedded" : "NOT EMBEDDED",
                o.pages == report.pages ? "same page count" : "PAGE COUNT DIFFERS");
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--child-report") {
    runReport(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::printf("%lld\n", peakResidentKb());
    return 0;
  }
  bench::initialize(argc, argv, {"--benchmark_enable_random_interleaving=true"});
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  printFigures(medians, load);
  benchmark::Shutdown();
  return 0;
}
