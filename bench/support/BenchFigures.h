#pragma once
// What every benchmark program prints its ratios from: each benchmark's median (or its single run's) real and
// CPU time and counters, keyed "function" or "function/args", and the machine's load average to print beside
// them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Medians : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> real, cpu;
  std::map<std::string, std::map<std::string, double>> counters;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1 && r.iterations > 0;
      if (!median && !single) continue;
      const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      real[name] = r.GetAdjustedRealTime();
      cpu[name] = r.GetAdjustedCPUTime();
      for (const auto& [counter, value] : r.counters) counters[name][counter] = value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The one-minute load average; -1 when it cannot be read.
inline double loadAverage() {
  double one = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &one) != 1) one = -1;
    std::fclose(f);
  }
  return one;
}

// benchmark::Initialize with `defaults` before the command line's own flags, so that those win.
inline void initialize(int argc, char** argv, std::vector<const char*> defaults) {
  std::vector<char*> args{argv[0]};
  for (const char* d : defaults) args.push_back(const_cast<char*>(d));
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
}

}  // namespace bench
