// Sending a 10 MB attachment to a local SMTP server (STARTTLS, login): the mail component against the
// curl command line building and sending the same MIME message. Both open a new session per message. Their
// repetitions run interleaved at random, so a load that comes and goes falls on both alike.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchFigures.h"

#include "platform/mail/PyEmail.h"

namespace {

// Times one message with a 10 MB random attachment sent to a local SMTP server, once through
// mail::PyEmail and once through the curl command line building the same multipart message. Env
// starts the server with a Python script, reads the port, user, password and CA it wrote to
// state.json, and writes the attachment file. env() builds it once, and main calls it first so
// that this setup falls outside every timed repetition. Each benchmark runs one iteration per
// repetition for nine repetitions, and main compares their median real times. Env's destructor
// stops the server at exit.
struct Env {
  QTemporaryDir dir;
  QJsonObject state;
  QString attachment;
  QString script = QStringLiteral(ZEN_SOURCE_DIR "/tests/servers/smtp_server.py");

  Env() {
    // The state.json the script writes on start is the only sign checked that the server came up.
    QProcess::execute("/usr/bin/python3", {script, "start", dir.filePath("smtp")});
    QFile f(dir.filePath("smtp/state.json"));
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "the local SMTP server did not start\n");
      std::exit(1);
    }
    state = QJsonDocument::fromJson(f.readAll()).object();
    // 10 MiB is 10,485,760 bytes; base64 makes it about 14 MB on the wire.
    QByteArray data(10 * 1024 * 1024, '\0');
    for (auto& b : data) b = char(QRandomGenerator::global()->bounded(256));
    attachment = dir.filePath("adjunto.pdf");
    QFile a(attachment);
    a.open(QIODevice::WriteOnly);
    a.write(data);
  }
  ~Env() { QProcess::execute("/usr/bin/python3", {script, "stop", dir.filePath("smtp")}); }
  // Missing keys give 0 or an empty string, so a state file without them fails at connect time
  // rather than here.
  int port() const { return state["starttls"].toInt(); }
  QString user() const { return state["user"].toString(); }
  QString password() const { return state["password"].toString(); }
  QString ca() const { return state["ca"].toString(); }
};

Env& env() {
  static Env e;
  return e;
}

void BM_CurlCommandLine(benchmark::State& state) {
  Env& e = env();
  // "=(" and "=)" wrap the text and HTML parts in one multipart/alternative part, and the base64
  // attachment follows it; --ssl-reqd makes curl fail rather than send without TLS.
  const QStringList args = {"-sS",         "--ssl-reqd",
                            "--cacert",    e.ca(),
                            "--url",       QString("smtp://127.0.0.1:%1").arg(e.port()),
                            "--user",      e.user() + ":" + e.password(),
                            "--mail-from", "ventas@empresa.com.ar",
                            "--mail-rcpt", "bench@example.com",
                            "-H",          "Subject: Reporte de Chequeras de Bonos",
                            "-H",          "From: ventas@empresa.com.ar",
                            "-H",          "To: bench@example.com",
                            "-F",          "=(;type=multipart/alternative",
                            "-F",          "=Texto del mensaje;encoder=quoted-printable",
                            "-F",          "=Texto del <b>mensaje</b>;type=text/html;encoder=quoted-printable",
                            "-F",          "=)",
                            "-F",          "=@" + e.attachment + ";encoder=base64"};
  for (auto _ : state) {
    if (QProcess::execute("curl", args) != 0) state.SkipWithError("curl failed");
  }
}

void BM_PyEmail(benchmark::State& state) {
  Env& e = env();
  mail::OpcionesSmtp o;
  o.archivoCA = e.ca();
  for (auto _ : state) {
    // A new object each iteration opens a new session per message, as each curl process does.
    mail::PyEmail m(o);
    bool ok = m.Conectar("127.0.0.1", e.user(), e.password(), e.port()) && m.Crear();
    m.Remitente("ventas@empresa.com.ar");
    m.Motivo("Reporte de Chequeras de Bonos");
    m.MensajeTexto("Texto del mensaje");
    m.MensajeHTML("Texto del <b>mensaje</b>");
    // Once a step fails, the later ones joined by && are skipped, though the setters above still
    // ran.
    ok = ok && m.AgregarDestinatario("bench@example.com") && m.Adjuntar(e.attachment) && m.Enviar();
    if (!ok) state.SkipWithError(m.UltimoError().toUtf8().constData());
  }
}

BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();
BENCHMARK(BM_PyEmail)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  env();
  bench::initialize(argc, argv, {"--benchmark_enable_random_interleaving=true"});
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("\nmedians of real time; load average %.2f before, %.2f after\n", load, bench::loadAverage());
  // The ratio is printed only when both medians were recorded, for example not when a filter ran
  // just one benchmark.
  if (medians.real.count("BM_PyEmail") && medians.real.count("BM_CurlCommandLine")) {
    // For example, 1100 ms over 1000 ms gives 1.10x, which prints OK.
    const double r = medians.real["BM_PyEmail"] / medians.real["BM_CurlCommandLine"];
    std::printf("PyEmail / curl command line (medians) = %.2fx (target <= 1.2x) %s\n", r, r <= 1.2 ? "OK" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
