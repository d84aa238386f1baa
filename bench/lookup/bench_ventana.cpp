// The grid lookup window on a statement of 100,000 accounts, and on one of 10,000, as a lookup takes it from
// the program (opened over the program's window, so the window of the lookup before is lent again): loading
// and showing it, the list sorted as the lookup sorts a statement without ORDER BY, then unloading it,
// against the data layer opening the same statement (targets <= 1.5x at 100,000 rows, <= 2x at 10,000); the
// first lookup of a session, which builds its window, for the record; one incremental search that walks every
// row against that open (target <= 1/20); the memory a new window holds against the open recordset's (target
// <= 1.5x).
// Times are medians of CPU time over 15 repetitions interleaved at random, so that a load that comes and goes
// falls on all of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <string>
#include <utility>

#include "BenchFigures.h"
#include "EntornoCuentas.h"
#include "HeapCounter.h"
#include "data/DB_Dll.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "lookup/ventanas/VentanaGrillaPrestada.h"
#include "platform/adodb/Recordset.h"

namespace {

constexpr int kCuentas = 100000;
const QString kSentencia = QStringLiteral("select Codigo, Descripcion, Localidad from MA_CUENTAS");

// The statement of `filas` rows (100,000 or 10,000).
QString sentencia(qint64 filas) {
  return filas >= kCuentas ? kSentencia : kSentencia + QStringLiteral(" where Codigo < 'C%1'").arg(filas, 7, 10, QLatin1Char('0'));
}

// The program's window the lookups open over.
QWidget* gPrincipal = nullptr;

EntornoCuentas& entorno() {
  static EntornoCuentas e(kCuentas);
  return e;
}

void abre(adodb::Recordset& rs, const QString& sql = kSentencia) { gDB().AbrirRecordset(sql, rs); }

void carga(Lib_FrmCons3& v, const QString& sql = kSentencia) {
  v.sql = sql;
  v.OrdenarPorLwv = true;  // as the lookup asks for a statement without ORDER BY
  v.Form_Load();
  v.show();
  QApplication::processEvents();
}

void BM_CapaDeDatos(benchmark::State& state) {
  const QString sql = sentencia(state.range(0));
  for (auto _ : state) {
    adodb::Recordset rs;
    abre(rs, sql);
    benchmark::DoNotOptimize(rs.RecordCount());
    gDB().CierraRecordset(rs);
  }
}

// What a lookup does with its window, but for the modal wait: takes it, loads and shows it, unloads and drops it.
void BM_Ventana(benchmark::State& state) {
  const QString sql = sentencia(state.range(0));
  int filas = 0;
  for (auto _ : state) {
    std::unique_ptr<VentanaConsultaGrilla> v = nuevaVentanaGrilla();
    Lib_FrmCons3& w = *static_cast<VentanaGrillaPrestada&>(*v).ventana();
    carga(w, sql);
    filas = w.modelo()->rowCount();
    v->Descarga();
    v.reset();
    // As the window manager gives the program's window back its activation when a lookup closes.
    QApplication::setActiveWindow(gPrincipal);
  }
  state.counters["rows"] = filas;
}

// The first lookup of a session: a window built for it, and destroyed after.
void BM_VentanaNueva(benchmark::State& state) {
  const QString sql = sentencia(state.range(0));
  for (auto _ : state) {
    Lib_FrmCons3 v(gPrincipal);
    carga(v, sql);
  }
}

// A window with no rows, built and shown: the part of the lookup that does not grow with the rows.
void BM_VentanaVacia(benchmark::State& state) {
  for (auto _ : state) {
    Lib_FrmCons3 v(gPrincipal);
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
    v.OrdenarPorLwv = true;
    v.Form_Load();
  }
}

// For reference: the list sorted by a column whose rows come in no order (the description), each time
// the other way round, so that every sort moves every row.
void BM_OrdenDescripcion(benchmark::State& state) {
  Lib_FrmCons3 v;
  carga(v);
  bool ascendente = true;
  for (auto _ : state) {
    v.modelo()->sort(1, ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    ascendente = !ascendente;
  }
}

void BM_BusquedaSinCoincidencia(benchmark::State& state) {
  Lib_FrmCons3 v;
  carga(v);
  for (auto _ : state) benchmark::DoNotOptimize(v.Busqueda(1, QStringLiteral("no hay tal cliente")));
}

BENCHMARK(BM_CapaDeDatos)->Arg(kCuentas)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ventana)->Arg(kCuentas)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VentanaNueva)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VentanaVacia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoloCarga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaSinCoincidencia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenDescripcion)->Unit(benchmark::kMillisecond);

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
  QWidget principal;
  principal.resize(1000, 700);
  principal.show();
  principal.activateWindow();
  for (int i = 0; i < 500 && QApplication::activeWindow() != &principal; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (QApplication::activeWindow() != &principal) {
    std::fprintf(stderr, "the program window never became active\n");
    return 1;
  }
  gPrincipal = &principal;
  InstalaVentanasConsulta();
  {  // warm both paths once, so the first measured one pays for no one-time set-up
    Lib_FrmCons3 v(gPrincipal);
    carga(v);
  }
  bench::initialize(argc, argv,
                    {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true",
                     "--benchmark_min_time=0.5"});
  const double load = bench::loadAverage();
  bench::Medians rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  std::printf("\nmedians of CPU time; load average %.2f before, %.2f after\n", load, bench::loadAverage());
  for (const auto& [filas, objetivo] : {std::pair{kCuentas, 1.5}, std::pair{10000, 2.0}}) {
    const std::string ventana = std::string("BM_Ventana/") + std::to_string(filas),
                      capa = std::string("BM_CapaDeDatos/") + std::to_string(filas);
    if (!rep.cpu.count(ventana) || !rep.cpu.count(capa)) continue;
    const double carga = rep.cpu[ventana] / rep.cpu[capa];
    std::printf("window load, list sorted / data layer open, %6d rows = %.3fx (target <= %.1fx) %s\n", filas, carga, objetivo,
                carga <= objetivo ? "OK" : "OVER");
  }
  if (rep.cpu.count("BM_VentanaNueva/10000") && rep.cpu.count("BM_CapaDeDatos/10000"))
    std::printf("first lookup of a session, its window built, / data layer open, 10000 rows = %.3fx (for the record)\n",
                rep.cpu["BM_VentanaNueva/10000"] / rep.cpu["BM_CapaDeDatos/10000"]);
  if (rep.cpu.count("BM_BusquedaSinCoincidencia") && rep.cpu.count("BM_CapaDeDatos/100000")) {
    const double busca = rep.cpu["BM_BusquedaSinCoincidencia"] / rep.cpu["BM_CapaDeDatos/100000"];
    std::printf("search of every row / open = %.4f (target <= 0.05) %s\n", busca, busca <= 0.05 ? "OK" : "OVER");
  }
  if (memRecordset > 0) {
    const double m = memVentana / memRecordset;
    std::printf("peak heap: window load %.0f kB, open recordset %.0f kB = %.3fx (target <= 1.5x) %s\n", memVentana, memRecordset, m,
                m <= 1.5 ? "OK" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
