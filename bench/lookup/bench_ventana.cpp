// The grid lookup window on a statement of 100,000 accounts: loading and showing it against the data
// layer opening the same statement (target <= 1.5x); one incremental search that walks every row against
// that open (target <= 1/20); the memory a shown window holds against the open recordset's (target <= 1.5x).
// Times are medians of CPU time over 15 repetitions interleaved at random, so that a load that comes and goes
// falls on all of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "EntornoCuentas.h"
#include "HeapCounter.h"
#include "data/DB_Dll.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "platform/adodb/Recordset.h"

namespace {

constexpr int kCuentas = 100000;
const QString kSentencia = QStringLiteral("select Codigo, Descripcion, Localidad from MA_CUENTAS");

EntornoCuentas& entorno() {
  static EntornoCuentas e(kCuentas);
  return e;
}

void abre(adodb::Recordset& rs) { gDB().AbrirRecordset(kSentencia, rs); }

void carga(Lib_FrmCons3& v) {
  v.sql = kSentencia;
  v.Form_Load();
  v.show();
  QApplication::processEvents();
}

void BM_CapaDeDatos(benchmark::State& state) {
  for (auto _ : state) {
    adodb::Recordset rs;
    abre(rs);
    benchmark::DoNotOptimize(rs.RecordCount());
    gDB().CierraRecordset(rs);
  }
}

void BM_Ventana(benchmark::State& state) {
  int filas = 0;
  for (auto _ : state) {
    Lib_FrmCons3 v;
    carga(v);
    filas = v.modelo()->rowCount();
  }
  state.counters["rows"] = filas;
}

// A window with no rows, built and shown: the part of the lookup that does not grow with the rows.
void BM_VentanaVacia(benchmark::State& state) {
  for (auto _ : state) {
    Lib_FrmCons3 v;
    v.sql = QStringLiteral("select Codigo, Descripcion, Localidad from MA_CUENTAS where 1 = 0");
    v.Form_Load();
    v.show();
    QApplication::processEvents();
  }
}

// The load alone, in a window that exists already (what F5 and "Nueva Busqueda" cost).
void BM_SoloCarga(benchmark::State& state) {
  Lib_FrmCons3 v;
  for (auto _ : state) {
    v.sql = kSentencia;
    v.Form_Load();
  }
}

void BM_BusquedaSinCoincidencia(benchmark::State& state) {
  Lib_FrmCons3 v;
  carga(v);
  for (auto _ : state) benchmark::DoNotOptimize(v.Busqueda(1, QStringLiteral("no hay tal cliente")));
}

BENCHMARK(BM_CapaDeDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ventana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VentanaVacia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoloCarga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaSinCoincidencia)->Unit(benchmark::kMillisecond);

class Tiempos : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> t;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if ((r.run_type == Run::RT_Iteration && r.iterations > 0) ||
          (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
        t[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// The most heap one lookup's rows take, measured alone in a fresh process of this program (the cell
// store keeps freed blocks for the next open, so a second measurement in one process would see none).
double picoKb(const char* que) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria=") + QLatin1String(que)});
  p.waitForFinished(600000);
  return p.readAllStandardOutput().trimmed().split('\n').last().toDouble();
}

// Child side: loads the window (its recordset closed, the cells moved into the list) or opens the recordset
// alone, and prints the peak heap it took in kB. Both sides first show and close a window with no
// statement: the toolkit's one-time set-up (fonts, style, the first backing store's caches) is paid once
// per program, by its main window, long before any lookup opens.
int midePico(const QString& que) {
  entorno();
  {
    Lib_FrmCons3 v;
    v.Form_Load();
    v.show();
    QApplication::processEvents();
  }
  const long long antes = heap::current();
  heap::resetPeak();
  if (que == QLatin1String("ventana")) {
    Lib_FrmCons3 v;
    carga(v);
    std::printf("%lld\n", (heap::peak() - antes) / 1024);
  } else {
    adodb::Recordset rs;
    abre(rs);
    std::printf("%lld\n", (heap::peak() - antes) / 1024);
    gDB().CierraRecordset(rs);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const QString& a : QCoreApplication::arguments())
    if (a.startsWith(QLatin1String("--memoria="))) return midePico(a.mid(10));
  const double memVentana = picoKb("ventana"), memRecordset = picoKb("recordset");
  entorno();
  {  // warm both paths once, so the first measured one pays for no one-time set-up
    Lib_FrmCons3 v;
    carga(v);
  }
  // Defaults first, so that the same flags given on the command line win.
  std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=15"),
                          const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                          const_cast<char*>("--benchmark_report_aggregates_only=true"),
                          const_cast<char*>("--benchmark_min_time=0.5")};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Tiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  if (rep.t.count("BM_Ventana") && rep.t.count("BM_CapaDeDatos") && rep.t.count("BM_BusquedaSinCoincidencia")) {
    const double carga = rep.t["BM_Ventana"] / rep.t["BM_CapaDeDatos"];
    const double busca = rep.t["BM_BusquedaSinCoincidencia"] / rep.t["BM_CapaDeDatos"];
    std::printf("window load / data layer open = %.3fx (target <= 1.5x) %s\n", carga, carga <= 1.5 ? "OK" : "OVER");
    std::printf("search of every row / open = %.4f (target <= 0.05) %s\n", busca, busca <= 0.05 ? "OK" : "OVER");
  }
  if (memRecordset > 0) {
    const double m = memVentana / memRecordset;
    std::printf("peak heap: window load %.0f kB, open recordset %.0f kB = %.3fx (target <= 1.5x) %s\n", memVentana,
                memRecordset, m, m <= 1.5 ? "OK" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
