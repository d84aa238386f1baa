// Start of the program: from process start to the report window shown on the demo database (start-up,
// connection, settings, access register, skin, window), against a minimal Qt Widgets window program, both
// started alternately in the same run. Each program says "shown" when its window is on the screen; that
// moment is timed, and the end of the process (which closes the databases) is timed beside it. Counter
// "ratio": median of the program / median of the baseline, to the window shown (target <= 1.5).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Tiempos {
  double mostrada = -1, fin = -1;  // ms from start to "shown", to the process's end; -1 when it failed
};

Tiempos arranca(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer t;
  t.start();
  p.start(programa, argumentos);
  Tiempos r;
  QByteArray salida;
  while (!salida.contains("shown\n") && p.waitForReadyRead(60000)) salida += p.readAllStandardOutput();
  if (salida.contains("shown\n")) r.mostrada = double(t.nsecsElapsed()) / 1e6;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  r.fin = double(t.nsecsElapsed()) / 1e6;
  return r.mostrada < 0 ? Tiempos{} : r;
}

struct Demo {
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  bool ok = false;
  Demo() {
    env.insert(QStringLiteral("ZEN_APP_DIR"), dir.path());
    env.insert(QStringLiteral("ZEN_CONFIG_FILE"), dir.filePath(QStringLiteral("zentora.conf")));
    ok = QProcess::execute(QStringLiteral(ZEN_DEMO), {dir.path()}) == 0 &&
         QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(ZEN_STYLES), dir.path()}) == 0;
  }
};

void BM_ArranqueVentanaReporte(benchmark::State& state) {
  static Demo demo;
  if (!demo.ok || qEnvironmentVariableIsEmpty("DISPLAY")) {
    state.SkipWithError("needs the demo database and a display (run under xvfb-run -a)");
    return;
  }
  const QStringList lanzamiento{QStringLiteral("@Server=SQLITE;@DbName=demo.db;@Usuario=admin;@Password=;")};
  std::vector<double> programa, base, programaFin, baseFin;
  for (auto _ : state) {
    const Tiempos z = arranca(QStringLiteral(ZEN_ARRANQUE), lanzamiento, demo.env);
    const Tiempos m = arranca(QStringLiteral(ZEN_MINIMA), {}, demo.env);
    if (z.mostrada < 0 || m.mostrada < 0) {
      state.SkipWithError("a program did not show its window and end");
      return;
    }
    programa.push_back(z.mostrada);
    base.push_back(m.mostrada);
    programaFin.push_back(z.fin);
    baseFin.push_back(m.fin);
  }
  state.counters["program_ms"] = mediana(programa);
  state.counters["baseline_ms"] = mediana(base);
  state.counters["ratio"] = mediana(programa) / mediana(base);
  state.counters["ratio_to_end"] = mediana(programaFin) / mediana(baseFin);
}
BENCHMARK(BM_ArranqueVentanaReporte)->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
