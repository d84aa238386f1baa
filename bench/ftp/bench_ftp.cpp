// A 100 MB upload and download on loopback through cFTP, against the curl command line moving the same file
// to the same local server in the same run (target: cFTP <= 1.3x curl): in plain FTP against the Python test
// server, and over explicit TLS against vsftpd with the same TLS settings on both sides (required, the same
// authority, TLS 1.2 at most where the client caps it; vsftpd needs root, else those runs are skipped).
// A download is the same work on both sides: cFTP writes a temporary file, syncs it and renames it into
// place, so the curl baseline downloads to a temporary file, fsyncs it and renames it. Repetitions run
// interleaved at random, so a load that comes and goes falls on baseline and program alike.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

#include "BenchFigures.h"

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"
#include "platform/inet/FtpSession.h"

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;

QJsonObject startServer(const char* script, const QString& state) {
  QProcess::execute(QStringLiteral("/usr/bin/python3"), {QLatin1String(script), QStringLiteral("start"), state});
  QFile s(state + QStringLiteral("/state.json"));
  return s.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(s.readAll()).object() : QJsonObject();
}

// One server, how both sides reach it, and the program's settings for it.
struct Server {
  const char* script = nullptr;
  QString state, user, password, folder, url, config, skip;
  QStringList curlTls;
  int port = 0;

  void stop() const { QProcess::execute(QStringLiteral("/usr/bin/python3"), {QLatin1String(script), QStringLiteral("stop"), state}); }
  int curl(const QStringList& args) const {
    return QProcess::execute(QStringLiteral("curl"), QStringList{QStringLiteral("-s")} + curlTls +
                                                         QStringList{QStringLiteral("-u"), user + QLatin1Char(':') + password} + args);
  }
};

struct Env {
  QTemporaryDir dir;
  QString file, back;
  Server plain, tls;

  Env() {
    file = dir.filePath(QStringLiteral("datos.bin"));
    back = dir.filePath(QStringLiteral("vuelta.bin"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 % 253);
    for (qint64 i = 0; i < kBytes / block.size(); ++i) f.write(block);
    f.close();

    plain.script = ZEN_FTP_SERVER_SCRIPT;
    plain.state = dir.filePath(QStringLiteral("server"));
    const QJsonObject p = startServer(plain.script, plain.state);
    plain.port = p.value(QStringLiteral("port")).toInt();
    plain.user = QStringLiteral("escritor");
    plain.password = p.value(QStringLiteral("users")).toObject().value(plain.user).toString();
    plain.folder = QStringLiteral("/");
    plain.config = settings(QStringLiteral("plain.conf"), "FtpTls=off\n");
    if (!plain.port) plain.skip = QStringLiteral("the FTP test server did not start");

    tls.script = ZEN_VSFTPD_SCRIPT;
    tls.state = dir.filePath(QStringLiteral("vsftpd"));
    const QJsonObject t = startServer(tls.script, tls.state);
    tls.skip = t.isEmpty() ? QStringLiteral("vsftpd did not start") : t.value(QStringLiteral("skip")).toString();
    tls.port = t.value(QStringLiteral("reuse")).toInt();
    tls.user = t.value(QStringLiteral("user")).toString();
    tls.password = t.value(QStringLiteral("password")).toString();
    tls.folder = QStringLiteral("/pub/b/");
    const QString ca = t.value(QStringLiteral("ca")).toString();
    tls.config = settings(QStringLiteral("tls.conf"), "FtpTls=required\nFtpCertificadosCA=" + QFile::encodeName(ca) + "\n");
    tls.curlTls = {QStringLiteral("--ssl-reqd"), QStringLiteral("--cacert"), ca};
    if (inet::FtpSession::capsTlsAt12()) tls.curlTls << QStringLiteral("--tls-max") << QStringLiteral("1.2");

    for (Server* s : {&plain, &tls}) {
      s->url = QStringLiteral("ftp://127.0.0.1:%1%2").arg(s->port).arg(s->folder);
      if (!s->skip.isEmpty()) continue;
      // The file every download reads, in the folder both sides overwrite their files in (made through the
      // server, so that its user owns it), before the interleaved runs begin.
      if (s->curl({QStringLiteral("--ftp-create-dirs"), QStringLiteral("-T"), file, s->url + QStringLiteral("k.bin")}) != 0)
        s->skip = QStringLiteral("the first upload failed");
    }
  }
  ~Env() {
    plain.stop();
    tls.stop();
  }
  QString settings(const QString& name, const QByteArray& text) {
    QFile c(dir.filePath(name));
    c.open(QIODevice::WriteOnly);
    c.write(text);
    return c.fileName();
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
void transfer(benchmark::State& state, const Server& s, bool upload, bool throughCurl) {
  if (!s.skip.isEmpty()) {
    state.SkipWithError(s.skip.toUtf8().constData());
    return;
  }
  qputenv("ZEN_CONFIG_FILE", QFile::encodeName(s.config));  // the program's settings for this server
  for (auto _ : state) {
    if (throughCurl) {
      const QString temporary = env->back + QStringLiteral(".part");
      const QStringList args = upload ? QStringList{QStringLiteral("-T"), env->file, s.url + QStringLiteral("k.bin")}
                                      : QStringList{QStringLiteral("-o"), temporary, s.url + QStringLiteral("k.bin")};
      if (s.curl(args) != 0 || (!upload && !syncAndRename(temporary, env->back))) state.SkipWithError("curl failed");
      continue;
    }
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    const bool ok = f.OpenConnection(QStringLiteral("127.0.0.1"), s.user, s.password, QString::number(s.port)) &&
                    (upload ? f.FTPUploadFile(env->file, s.folder + QStringLiteral("c.bin"))
                            : f.FTPDownloadFile(env->back, s.folder + QStringLiteral("k.bin")));
    if (!ok) state.SkipWithError(f.GetLastErrorMessage().toUtf8().constData());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void upload_curl(benchmark::State& state) { transfer(state, env->plain, true, true); }
void upload_cFTP(benchmark::State& state) { transfer(state, env->plain, true, false); }
void download_curl(benchmark::State& state) { transfer(state, env->plain, false, true); }
void download_cFTP(benchmark::State& state) { transfer(state, env->plain, false, false); }
void tls_upload_curl(benchmark::State& state) { transfer(state, env->tls, true, true); }
void tls_upload_cFTP(benchmark::State& state) { transfer(state, env->tls, true, false); }
void tls_download_curl(benchmark::State& state) { transfer(state, env->tls, false, true); }
void tls_download_cFTP(benchmark::State& state) { transfer(state, env->tls, false, false); }

}  // namespace

#define ZEN_FTP_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)
ZEN_FTP_BENCH(upload_curl);
ZEN_FTP_BENCH(upload_cFTP);
ZEN_FTP_BENCH(download_curl);
ZEN_FTP_BENCH(download_cFTP);
ZEN_FTP_BENCH(tls_upload_curl);
ZEN_FTP_BENCH(tls_upload_cFTP);
ZEN_FTP_BENCH(tls_download_curl);
ZEN_FTP_BENCH(tls_download_cFTP);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Env e;
  env = &e;
  bench::initialize(argc, argv, {"--benchmark_enable_random_interleaving=true"});
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("\nmedians of real time; load average %.2f before, %.2f after\n", load, bench::loadAverage());
  for (const std::string what : {"upload", "download", "tls_upload", "tls_download"}) {
    const std::string program = what + "_cFTP", curl = what + "_curl";
    if (!medians.real.count(program) || !medians.real.count(curl)) continue;
    const double r = medians.real[program] / medians.real[curl];
    std::printf("%-12s cFTP / curl = %.2fx (target <= 1.3x) %s\n", what.c_str(), r, r <= 1.3 ? "OK" : "MISSED");
  }
  benchmark::Shutdown();
  env = nullptr;
  return 0;
}
