// The account lookup on 100,000 accounts: reading the query-mask file and the row-cap setting, building
// the statement and opening it as the grid window does, against opening that same statement through the
// data layer alone (target <= 1.2x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "EntornoCuentas.h"
#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "db/Database.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/MascaraConsulta.h"
#include "platform/adodb/SqliteCollation.h"
#include "startup/Configuracion.h"

namespace {

constexpr int kCuentas = 100000;
const QString kSentencia = QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION");

// Opens the statement and reads every row's two values, as the grid window fills its list.
qint64 abreYLee(const QString& sql) {
  adodb::Recordset rs;
  gDB().AbrirRecordset(sql, rs);
  qint64 n = 0;
  while (!rs.Eof()) {
    benchmark::DoNotOptimize(rs.Fields(0).Value());
    benchmark::DoNotOptimize(rs.Fields(1).Value());
    ++n;
    rs.MoveNext();
  }
  gDB().CierraRecordset(rs);
  return n;
}

qint64 gFilasGrilla = 0;

class Grilla : public VentanaConsultaGrilla {
 public:
  void DesmarcaTodas() override {}
  void MuestraModal() override { gFilasGrilla = abreYLee(sql); }
  void Descarga() override {}
};

class SinAbrir : public VentanaConsultaGrilla {
 public:
  void DesmarcaTodas() override {}
  void MuestraModal() override {}
  void Descarga() override {}
};

struct Entorno : EntornoCuentas {
  Entorno() : EntornoCuentas(kCuentas) {
    setVentanasConsulta([] { return std::unique_ptr<VentanaConsultaGrilla>(new Grilla); }, {});
  }
};

Entorno& entorno() {
  static Entorno e;
  return e;
}

void BM_CapaDeDatos(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(abreYLee(kSentencia));
  state.counters["rows"] = static_cast<double>(abreYLee(kSentencia));
}

void BM_ConsultaCuentas(benchmark::State& state) {
  for (auto _ : state) {
    gLibConsulta().CampoDevuelto = QStringLiteral("codigo");
    gLibConsulta().ConsultaSearch(QStringLiteral("ma_Cuentas"));
    benchmark::DoNotOptimize(gLibConsulta().ValorDevuelto);
  }
  state.counters["rows"] = static_cast<double>(gFilasGrilla);
}

// Both in turn inside one loop, so that a load that comes and goes weighs on both alike: the ratio of
// their summed times.
void BM_Alternados(benchmark::State& state) {
  double base = 0, consulta = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(abreYLee(kSentencia));
    const auto t1 = std::chrono::steady_clock::now();
    gLibConsulta().CampoDevuelto = QStringLiteral("codigo");
    gLibConsulta().ConsultaSearch(QStringLiteral("ma_Cuentas"));
    const auto t2 = std::chrono::steady_clock::now();
    base += std::chrono::duration<double>(t1 - t0).count();
    consulta += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = consulta / base;
}

// The lookup without opening anything: what the class adds (mask file, setting, statement).
void BM_SoloSentencia(benchmark::State& state) {
  setVentanasConsulta([] { return std::unique_ptr<VentanaConsultaGrilla>(new SinAbrir); }, {});
  for (auto _ : state) gLibConsulta().ConsultaSearch(QStringLiteral("ma_Cuentas"));
  setVentanasConsulta([] { return std::unique_ptr<VentanaConsultaGrilla>(new Grilla); }, {});
}

BENCHMARK(BM_CapaDeDatos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConsultaCuentas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SoloSentencia)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Alternados)->Unit(benchmark::kMillisecond)->MinTime(4.0);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  double alternados = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_name.function_name == "BM_Alternados" && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") &&
          r.counters.count("ratio"))
        alternados = r.counters.at("ratio");
      // One run: its time; repetitions: their median.
      if ((r.run_type == Run::RT_Iteration && r.iterations > 0) || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  entorno();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.times.count("BM_ConsultaCuentas") && reporter.times.count("BM_CapaDeDatos")) {
    const double r = reporter.times["BM_ConsultaCuentas"] / reporter.times["BM_CapaDeDatos"];
    std::printf("BM_ConsultaCuentas / BM_CapaDeDatos = %.3fx (target <= 1.2x) %s\n", r, r <= 1.2 ? "OK" : "OVER");
  }
  if (reporter.alternados > 0)
    std::printf("alternating in one loop: lookup / data layer = %.3fx (target <= 1.2x) %s\n", reporter.alternados,
                reporter.alternados <= 1.2 ? "OK" : "OVER");
  benchmark::Shutdown();
  return 0;
}
