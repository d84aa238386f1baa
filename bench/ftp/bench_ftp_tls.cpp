// A 100 MB upload and download over explicit TLS against vsftpd on loopback through cFTP, against the curl
// command line with the same TLS settings (required, the same authority, TLS 1.2 at most where the client caps
// it) in the same run (target: cFTP <= 1.3x curl). A download is the same work on both sides: cFTP writes a
// temporary file, syncs it and renames it into place, so the curl baseline does too. Repetitions run
// interleaved at random. vsftpd is started as the tests start it (it needs root).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"
#include "platform/inet/FtpSession.h"

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;

struct Env {
  QTemporaryDir dir;
  QString state, file, back, user, password, ca, url, skip;
  int port = 0;
  Env() {
    state = dir.filePath(QStringLiteral("vsftpd"));
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEN_VSFTPD_SCRIPT), QStringLiteral("start"), state});
    QFile s(state + QStringLiteral("/state.json"));
    if (!s.open(QIODevice::ReadOnly)) {
      skip = QStringLiteral("vsftpd did not start");
      return;
    }
    const QJsonObject o = QJsonDocument::fromJson(s.readAll()).object();
    skip = o.value(QStringLiteral("skip")).toString();
    port = o.value(QStringLiteral("reuse")).toInt();
    user = o.value(QStringLiteral("user")).toString();
    password = o.value(QStringLiteral("password")).toString();
    ca = o.value(QStringLiteral("ca")).toString();
    url = QStringLiteral("ftp://127.0.0.1:%1/pub/").arg(port);
    file = dir.filePath(QStringLiteral("datos.bin"));
    back = dir.filePath(QStringLiteral("vuelta.bin"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 % 253);
    for (qint64 i = 0; i < kBytes / block.size(); ++i) f.write(block);
    f.close();
    // The program reads its TLS settings from its configuration file.
    const QString cfg = dir.filePath(QStringLiteral("zentora.conf"));
    QFile c(cfg);
    c.open(QIODevice::WriteOnly);
    c.write("FtpTls=required\nFtpCertificadosCA=" + QFile::encodeName(ca) + "\n");
    c.close();
    qputenv("ZEN_CONFIG_FILE", QFile::encodeName(cfg));
    // The folder of the files both sides overwrite, made through the server so that its user owns it.
    curl({QStringLiteral("-Q"), QStringLiteral("MKD /pub/b"), url});
  }
  ~Env() {
    QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEN_VSFTPD_SCRIPT), QStringLiteral("stop"), state});
  }
  int curl(const QStringList& args) {
    QStringList tls{QStringLiteral("-s"), QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"), ca};
    if (inet::FtpSession::capsTlsAt12()) tls << QStringLiteral("--tls-max") << QStringLiteral("1.2");
    return QProcess::execute(QStringLiteral("curl"),
                             tls + QStringList{QStringLiteral("-u"), user + QLatin1Char(':') + password} + args);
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
void transferTls(benchmark::State& state, bool upload, bool throughCurl) {
  if (!env->skip.isEmpty()) {
    state.SkipWithError(env->skip.toUtf8().constData());
    return;
  }
  for (auto _ : state) {
    if (throughCurl) {
      const QString temporary = env->back + QStringLiteral(".part");
      const QString remote = env->url + QStringLiteral("b/k.bin");
      const QStringList args = upload ? QStringList{QStringLiteral("-T"), env->file, remote}
                                      : QStringList{QStringLiteral("-o"), temporary, remote};
      if (env->curl(args) != 0 || (!upload && !syncAndRename(temporary, env->back))) state.SkipWithError("curl failed");
      continue;
    }
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    const bool ok = f.OpenConnection(QStringLiteral("127.0.0.1"), env->user, env->password, QString::number(env->port)) &&
                    (upload ? f.FTPUploadFile(env->file, QStringLiteral("/pub/b/c.bin"))
                            : f.FTPDownloadFile(env->back, QStringLiteral("/pub/b/k.bin")));
    if (!ok) state.SkipWithError(f.GetLastErrorMessage().toUtf8().constData());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void tls_upload_curl(benchmark::State& state) { transferTls(state, true, true); }
void tls_upload_cFTP(benchmark::State& state) { transferTls(state, true, false); }
void tls_download_curl(benchmark::State& state) { transferTls(state, false, true); }
void tls_download_cFTP(benchmark::State& state) { transferTls(state, false, false); }

// Keeps the median real time of each benchmark while the console shows every run.
class Medians : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> real;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") real[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

double loadAverage() {
  double l[1] = {0};
  return ::getloadavg(l, 1) == 1 ? l[0] : -1;
}

}  // namespace

// The curl upload goes first: the download reads the file it leaves.
BENCHMARK(tls_upload_curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(tls_upload_cFTP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(tls_download_curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(tls_download_cFTP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Env e;
  env = &e;
  // The first upload leaves the file every download reads, before the interleaved runs begin.
  if (e.skip.isEmpty() && e.curl({QStringLiteral("-T"), e.file, e.url + QStringLiteral("b/k.bin")}) != 0) {
    std::fprintf(stderr, "the first upload failed\n");
    return 1;
  }
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  const double before = loadAverage();
  Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("\nmedians of real time; load average %.2f before, %.2f after\n", before, loadAverage());
  for (const std::string what : {"upload", "download"}) {
    const std::string program = "tls_" + what + "_cFTP", curl = "tls_" + what + "_curl";
    if (!medians.real.count(program) || !medians.real.count(curl)) continue;
    const double r = medians.real[program] / medians.real[curl];
    std::printf("TLS %-8s cFTP / curl = %.2fx (target <= 1.3x) %s\n", what.c_str(), r, r <= 1.3 ? "OK" : "MISSED");
  }
  benchmark::Shutdown();
  env = nullptr;
  return 0;
}
