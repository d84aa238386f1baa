// A 100 MB upload and download on loopback through cFTP, against the curl command line moving the same file
// to the same local server in the same run (target: cFTP <= 1.3x curl). A download is the same work on both
// sides: cFTP writes a temporary file, syncs it and renames it into place, so the curl baseline downloads to a
// temporary file, fsyncs it and renames it. Repetitions of all four run interleaved at random, so a load that
// comes and goes falls on baseline and program alike.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "BenchFigures.h"

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;

struct Env {
  QTemporaryDir dir;
  QString file, back, user = QStringLiteral("escritor"), password, url;
  int port = 0;
  Env() {
    const QString state = dir.filePath(QStringLiteral("server"));
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEN_FTP_SERVER_SCRIPT), QStringLiteral("start"), state});
    QFile s(state + QStringLiteral("/state.json"));
    s.open(QIODevice::ReadOnly);
    const QJsonObject o = QJsonDocument::fromJson(s.readAll()).object();
    port = o.value(QStringLiteral("port")).toInt();
    password = o.value(QStringLiteral("users")).toObject().value(user).toString();
    url = QStringLiteral("ftp://127.0.0.1:%1/").arg(port);
    file = dir.filePath(QStringLiteral("datos.bin"));
    back = dir.filePath(QStringLiteral("vuelta.bin"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 % 253);
    for (qint64 i = 0; i < kBytes / block.size(); ++i) f.write(block);
  }
  ~Env() {
    QProcess::execute(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(ZEN_FTP_SERVER_SCRIPT), QStringLiteral("stop"), dir.filePath(QStringLiteral("server"))});
  }
  int curl(const QStringList& args) {
    return QProcess::execute(QStringLiteral("curl"),
                             QStringList{QStringLiteral("-s"), QStringLiteral("-u"), user + QLatin1Char(':') + password} + args);
  }
};

Env* env = nullptr;

// What the program's safe write adds to a download: the bytes on disk before the name points at them.
bool syncAndRename(const QString& temporary, const QString& target) {
  const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(target);
  const int fd = ::open(from.constData(), O_WRONLY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced && ::rename(from.constData(), to.constData()) == 0;
}

// One 100 MB transfer per iteration, through cFTP (connect, move, disconnect) or through the curl program.
void transfer(benchmark::State& state, bool upload, bool throughCurl) {
  for (auto _ : state) {
    if (throughCurl) {
      const QString temporary = env->back + QStringLiteral(".part");
      const QStringList args = upload ? QStringList{QStringLiteral("-T"), env->file, env->url + QStringLiteral("k.bin")}
                                      : QStringList{QStringLiteral("-o"), temporary, env->url + QStringLiteral("k.bin")};
      if (env->curl(args) != 0 || (!upload && !syncAndRename(temporary, env->back))) state.SkipWithError("curl failed");
      continue;
    }
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    const bool ok = f.OpenConnection(QStringLiteral("127.0.0.1"), env->user, env->password, QString::number(env->port)) &&
                    (upload ? f.FTPUploadFile(env->file, QStringLiteral("c.bin"))
                            : f.FTPDownloadFile(env->back, QStringLiteral("k.bin")));
    if (!ok) state.SkipWithError(f.GetLastErrorMessage().toUtf8().constData());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void upload_curl(benchmark::State& state) { transfer(state, true, true); }
void upload_cFTP(benchmark::State& state) { transfer(state, true, false); }
void download_curl(benchmark::State& state) { transfer(state, false, true); }
void download_cFTP(benchmark::State& state) { transfer(state, false, false); }

}  // namespace

BENCHMARK(upload_curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(upload_cFTP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(download_curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(download_cFTP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Env e;
  env = &e;
  bench::initialize(argc, argv, {"--benchmark_enable_random_interleaving=true"});
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("\nmedians of real time; load average %.2f before, %.2f after\n", load, bench::loadAverage());
  for (const std::string what : {"upload", "download"}) {
    const std::string program = what + "_cFTP", curl = what + "_curl";
    if (!medians.real.count(program) || !medians.real.count(curl)) continue;
    const double r = medians.real[program] / medians.real[curl];
    std::printf("%-8s cFTP / curl = %.2fx (target <= 1.3x) %s\n", what.c_str(), r, r <= 1.3 ? "OK" : "MISSED");
  }
  benchmark::Shutdown();
  env = nullptr;
  return 0;
}
