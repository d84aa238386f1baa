// Start of the program: from process start to the report window shown on the demo database (start-up,
// connection, settings, access register, skin, window), against a minimal Qt Widgets window program, both
// started alternately in the same run. Counter "ratio": median of the program / median of the baseline
// (target <= 1.5).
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

// Milliseconds from start to exit of a program that ends once its window is shown; -1 when it failed.
double arranca(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer t;
  t.start();
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
  return double(t.nsecsElapsed()) / 1e6;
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
  std::vector<double> programa, base;
  for (auto _ : state) {
    const double z = arranca(QStringLiteral(ZEN_ARRANQUE), lanzamiento, demo.env);
    const double m = arranca(QStringLiteral(ZEN_MINIMA), {}, demo.env);
    if (z < 0 || m < 0) {
      state.SkipWithError("a program did not start and end");
      return;
    }
    programa.push_back(z);
    base.push_back(m);
  }
  state.counters["program_ms"] = mediana(programa);
  state.counters["baseline_ms"] = mediana(base);
  state.counters["ratio"] = mediana(programa) / mediana(base);
}
BENCHMARK(BM_ArranqueVentanaReporte)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
