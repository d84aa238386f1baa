// A listing reply of 1,000,000 entries read into the FTP client's list (ftp::LlenaListado: every entry parsed,
// its date made local, kept in a cDirList), in the Unix LIST form (about 64 MB) and in MLSD (about 75 MB),
// against a floor in the same run: one pass over the same bytes that keeps each line's last word as a text in a
// list, the least any reader of names does. Targets: <= 10x the floor, which is 1,000,000 entries in a few
// seconds (<= 3 s of CPU time is printed too), and a peak heap (above what the reply itself takes) <= 2x the
// reply's size. Repetitions run interleaved at random, so a load that comes and goes falls on both alike.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstring>

#include "BenchFigures.h"
#include "HeapCounter.h"

#include "ftp/ListadoFTP.h"
#include "platform/runtime/LocalZone.h"

namespace {

constexpr int kEntries = 1000000;
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QByteArray listReply() {
  QByteArray out;
  out.reserve(qsizetype(kEntries) * 66);
  char line[160];
  for (int i = 0; i < kEntries; ++i) {
    const bool dir = i % 50 == 0;
    const int month = i % 12, day = 1 + i % 28;
    char when[8];
    if (i % 2) std::snprintf(when, sizeof when, "%02d:%02d", i % 24, i % 60);
    else std::snprintf(when, sizeof when, "%d", 2000 + i % 25);
    const int n =
        std::snprintf(line, sizeof line, "%s   1 ftp      ftp      %9d %s %2d %5s %s-%07d.%s\r\n", dir ? "drwxr-xr-x" : "-rw-r--r--",
                      dir ? 4096 : (i * 7919) % 50000000, kMonths[month], day, when, dir ? "carpeta" : "factura", i, dir ? "d" : "pdf");
    out.append(line, n);
  }
  return out;
}

QByteArray mlsdReply() {
  QByteArray out;
  out.reserve(qsizetype(kEntries) * 76);
  char line[200];
  for (int i = 0; i < kEntries; ++i) {
    const bool dir = i % 50 == 0;
    const int n = std::snprintf(line, sizeof line, "type=%s;size=%d;modify=20%02d%02d%02d%02d%02d%02d;perm=%s; %s-%07d.%s\r\n",
                                dir ? "dir" : "file", dir ? 4096 : (i * 7919) % 50000000, i % 25, 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                                i % 59, dir ? "flcdmpe" : "adfrw", dir ? "carpeta" : "factura", i, dir ? "d" : "pdf");
    out.append(line, n);
  }
  return out;
}

const QByteArray& reply(bool mlsd) {
  static const QByteArray list = listReply(), machine = mlsdReply();
  return mlsd ? machine : list;
}

// The floor: each line's last word, as a text, in a list.
qsizetype floorNames(const QByteArray& r) {
  QList<QString> names;
  const char* p = r.constData();
  const char* const end = p + r.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const char* stop = nl ? nl : end;
    const char* last = stop;
    if (last > p && last[-1] == '\r') --last;
    const char* word = last;
    while (word > p && word[-1] != ' ') --word;
    if (word < last) names.append(QString::fromUtf8(word, last - word));
    p = nl ? nl + 1 : end;
  }
  return names.size();
}

void run(benchmark::State& state, bool mlsd, bool floor) {
  const QByteArray& r = reply(mlsd);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  qsizetype entries = 0;
  double peak = 0;
  for (auto _ : state) {
    heap::resetPeak();
    const long long before = heap::current();
    if (floor) {
      entries = floorNames(r);
    } else {
      cDirList l;
      ftp::LlenaListado(l, r, mlsd, QStringLiteral("*.*"), now);
      entries = l.Count();
    }
    peak = double(heap::peak() - before);
  }
  if (entries < kEntries - kEntries / 50 - 1) state.SkipWithError("entries were lost");
  state.counters["entries"] = double(entries);
  state.counters["peak_x_reply"] = peak / double(r.size());
}

void list_floor(benchmark::State& s) { run(s, false, true); }
void list_LlenaListado(benchmark::State& s) { run(s, false, false); }
void mlsd_floor(benchmark::State& s) { run(s, true, true); }
void mlsd_LlenaListado(benchmark::State& s) { run(s, true, false); }

}  // namespace

#define ZEN_LISTING_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
ZEN_LISTING_BENCH(list_floor);
ZEN_LISTING_BENCH(list_LlenaListado);
ZEN_LISTING_BENCH(mlsd_floor);
ZEN_LISTING_BENCH(mlsd_LlenaListado);

int main(int argc, char** argv) {
  rt::pinLocalZone();  // as in the program, where the runtime library does it before main()
  bench::initialize(argc, argv, {"--benchmark_enable_random_interleaving=true"});
  std::printf("replies: LIST %.1f MB, MLSD %.1f MB, %d lines each\n", reply(false).size() / 1e6, reply(true).size() / 1e6, kEntries);
  const double load = bench::loadAverage();
  bench::Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("\nmedians of CPU time; load average %.2f before, %.2f after\n", load, bench::loadAverage());
  for (const std::string form : {"list", "mlsd"}) {
    const std::string program = form + "_LlenaListado", floor = form + "_floor";
    if (!medians.cpu.count(program) || !medians.cpu.count(floor)) continue;
    const double seconds = medians.cpu[program] / 1e3, ratio = medians.cpu[program] / medians.cpu[floor];
    const double memory = medians.counters[program]["peak_x_reply"];
    std::printf(
        "%-4s 1,000,000 entries: %.2fx the floor (target <= 10x) %s, %.2f s (<= 3 s) %s; peak heap %.2fx the reply "
        "(target <= 2x) %s (real time %.2f s)\n",
        form.c_str(), ratio, ratio <= 10 ? "OK" : "MISSED", seconds, seconds <= 3 ? "OK" : "MISSED", memory, memory <= 2 ? "OK" : "MISSED",
        medians.real[program] / 1e3);
  }
  benchmark::Shutdown();
  return 0;
}
