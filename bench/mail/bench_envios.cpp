// Memory of one program mailing the demo's vouchers unattended, one mailing after another (each printed,
// exported to PDF, sent to a local SMTP server and registered): the baseline is the same program after its
// first 25 mailings, when what a mailing loads once is loaded. Each repetition mails 75 more; at the end the
// heap in use and the resident size are compared with the baseline's (400 mailings against 25), and the
// median growth of a repetition is given per mailing.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "BenchFigures.h"

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmMsgBox.h"
#include "platform/adodb/SqliteCollation.h"
#include "platform/reportlib/Reporte.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/InicializaSistema.h"

namespace {

constexpr int kPrimeros = 25, kPorRepeticion = 75, kRepeticiones = 5;

struct Memoria {
  double heap = 0, rss = 0;  // bytes
  static Memoria ahora() {
    Memoria m;
    m.heap = static_cast<double>(mallinfo2().uordblks);
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
      std::fclose(f);
    }
    m.rss = static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return m;
  }
};

void falla(const char* que) {
  std::fprintf(stderr, "%s\n", que);
  std::exit(1);
}

// The demo company in a program folder of its own, the program started on it, its mail account pointed at a
// local SMTP server.
struct Entorno {
  QTemporaryDir dir;
  QString servidor = QStringLiteral(ZEN_SOURCE_DIR "/tests/servers/smtp_server.py");

  Entorno() {
    const QString carpeta = dir.path();
    if (QProcess::execute(QStringLiteral(ZEN_BINARY_DIR "/db/zen_demo"), {dir.filePath(QStringLiteral("demo"))}) != 0)
      falla("zen_demo failed");
    const QDir demo(dir.filePath(QStringLiteral("demo")));
    for (const QString& n : demo.entryList(QDir::Files))
      QFile::copy(demo.filePath(n), dir.filePath(n == QLatin1String("demo.db") ? QStringLiteral("empresa.db") : n));
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("empresa.db"))).constData(), &h);
    adodb::registerSqliteExtensions(h);
    sqlite3_exec(h,
                 "INSERT INTO ta_usuarios (nombre, Administrador) SELECT 'admin', 1 WHERE NOT EXISTS "
                 "(SELECT 1 FROM ta_usuarios WHERE nombre = 'admin')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
    qputenv("ZEN_APP_DIR", QFile::encodeName(carpeta));
    qputenv("ZEN_CONFIG_FILE", QFile::encodeName(dir.filePath(QStringLiteral("zentora.conf"))));
    qputenv("ZEN_SOURCE_DIR", ZEN_SOURCE_DIR);
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(carpeta));

    QProcess::execute(QStringLiteral("/usr/bin/python3"), {servidor, QStringLiteral("start"), dir.filePath(QStringLiteral("smtp"))});
    QFile f(dir.filePath(QStringLiteral("smtp/state.json")));
    if (!f.open(QIODevice::ReadOnly)) falla("the local SMTP server did not start");
    const QJsonObject estado = QJsonDocument::fromJson(f.readAll()).object();
    using suite::ProgramConfig;
    const bool configurado =
        ProgramConfig::setValue(QStringLiteral("correo.tipo"), QStringLiteral("Gmail")) &&
        ProgramConfig::setValue(QStringLiteral("correo.servidor.gmail"), QStringLiteral("localhost")) &&
        ProgramConfig::setValue(QStringLiteral("correo.puerto"), QString::number(estado[QStringLiteral("starttls")].toInt())) &&
        ProgramConfig::setValue(QStringLiteral("correo.usuario"), estado[QStringLiteral("user")].toString()) &&
        ProgramConfig::setValue(QStringLiteral("correo.password"), estado[QStringLiteral("password")].toString()) &&
        ProgramConfig::setValue(QStringLiteral("correo.archivo_ca"), estado[QStringLiteral("ca")].toString());
    if (!configurado) falla("the mail account cannot be set");

    setNombrePrograma(QStringLiteral("zentora"));
    QString cs;
    InicializaSistema(false, QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=admin;@Password=x;@Caja=1;"), cs, 3);
    if (!gDB().gOpenFlag) falla("the program did not start on the demo company");
    gPrograma().gUsuarioLogeado = QStringLiteral("admin");
  }
  ~Entorno() {
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {servidor, QStringLiteral("stop"), dir.filePath(QStringLiteral("smtp"))});
  }

  int enviados() const { return static_cast<int>(QDir(dir.filePath(QStringLiteral("smtp/spool"))).entryList(QDir::Files).size()); }
};

// The demo's invoices and receipts by turns, as the program mails them by their rules.
void unEnvio(int n) {
  static const struct {
    const char* tc;
    const char* id;
  } comprobantes[] = {{"FC", "000100001234A"}, {"CB", "000100000501X"},   {"FC", "000100001235B"},
                      {"FC", "000100001240A"}, {"CBCT", "000200000501X"}, {"FC", "000200000088A"}};
  const auto& c = comprobantes[n % std::size(comprobantes)];
  FrmEnviar& f = gFrmEnviar();
  f.Reinicia();
  QString cuenta = QStringLiteral("C00001"), tc = QString::fromLatin1(c.tc);
  f.VerificaeMail(cuenta, tc, rt::Value(QString::fromLatin1(c.id)));
  f.Unload();
  // Back in the program's event loop, as after any mailing.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int gEnvios = 0;
std::vector<double> gCrecimientoHeap, gCrecimientoRss;  // per mailing, one a repetition

void BM_EnvioDesatendido(benchmark::State& state) {
  const Memoria antes = Memoria::ahora();
  for (auto _ : state) unEnvio(gEnvios++);
  const Memoria despues = Memoria::ahora();
  state.counters["heap_por_envio"] = (despues.heap - antes.heap) / static_cast<double>(state.iterations());
  state.counters["rss_por_envio"] = (despues.rss - antes.rss) / static_cast<double>(state.iterations());
  gCrecimientoHeap.push_back((despues.heap - antes.heap) / static_cast<double>(state.iterations()));
  gCrecimientoRss.push_back((despues.rss - antes.rss) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EnvioDesatendido)->Unit(benchmark::kMillisecond)->Iterations(kPorRepeticion)->Repetitions(kRepeticiones)->UseRealTime();

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Under a window system, as a user's program runs (bench/run-all starts it under xvfb-run): what the window
  // system keeps of each window a mailing opens counts. Without a display, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Entorno entorno;
  // A notice of a send closes itself after a while; nobody waits for it here.
  QTimer avisos;
  QObject::connect(&avisos, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<FrmMsgBox*>(w); m && m->isVisible()) m->CmdAceptar->click();
  });
  avisos.start(10);

  for (int i = 0; i < kPrimeros; ++i) unEnvio(gEnvios++);
  const Memoria base = Memoria::ahora();
  bench::initialize(argc, argv, {});
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  const Memoria fin = Memoria::ahora();
  std::printf("\n%d mailings, %d messages at the server; load average %.2f before, %.2f after\n", gEnvios, entorno.enviados(), load,
              bench::loadAverage());
  std::printf("heap in use: %.1f MB after %d mailings, %.1f MB after %d\n", base.heap / 1e6, kPrimeros, fin.heap / 1e6, gEnvios);
  std::printf("resident:    %.1f MB after %d mailings, %.1f MB after %d\n", base.rss / 1e6, kPrimeros, fin.rss / 1e6, gEnvios);
  std::printf("growth a mailing (median of %zu repetitions): heap %.0f bytes, resident %.0f bytes\n", gCrecimientoHeap.size(),
              mediana(gCrecimientoHeap), mediana(gCrecimientoRss));
  const double heap = fin.heap / base.heap, rss = fin.rss / base.rss;
  std::printf("heap after %d / after %d mailings = %.3fx (target <= 1.05x) %s\n", gEnvios, kPrimeros, heap, heap <= 1.05 ? "OK" : "OVER");
  std::printf("resident after %d / after %d mailings = %.3fx (target <= 1.05x) %s\n", gEnvios, kPrimeros, rss, rss <= 1.05 ? "OK" : "OVER");
  benchmark::Shutdown();
  return 0;
}
