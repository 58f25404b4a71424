/*
 * Passes the runs on to the console table and, on the way, keeps the lowest real time for each
 * pair of function name and argument string. When the runs are over, Finalize divides these times
 * by the baseline's.
 */
#include "bench/support/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kelmora::bench {

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::string_view baseline, std::string_view note) : baseline_(baseline), note_(note) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates such as the mean or the standard deviation are left out: a small deviation
      // would otherwise pass for the fastest time.
      if (run.run_type != Run::RT_Iteration) continue;
      const Key key{run.run_name.function_name, run.run_name.args};
      // This time is in the benchmark's own unit, so a ratio only holds when both sides are
      // registered with the same Unit().
      const double time = run.GetAdjustedRealTime();
      const auto it = fastest_.find(key);
      if (it == fastest_.end() || time < it->second) fastest_[key] = time;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [key, time] : fastest_) {
      if (key.first == baseline_) continue;
      auto base = fastest_.find({baseline_, key.second});
      // A benchmark with argument 0 whose baseline takes none finds its partner here, under the
      // empty argument string.
      if (base == fastest_.end()) base = fastest_.find({baseline_, ""});
      if (base == fastest_.end() || base->second <= 0) continue;
      const std::string name = key.second.empty() ? key.first : key.first + "/" + key.second;
      std::printf("%-36s %6.2f x %s\n", name.c_str(), time / base->second, baseline_.c_str());
    }
    if (!note_.empty()) std::printf("%s\n", note_.c_str());
  }

 private:
  using Key = std::pair<std::string, std::string>;
  std::string baseline_;
  std::string note_;
  std::map<Key, double> fastest_;
};

}  // namespace

int runWithRatios(int argc, char** argv, std::string_view baseline, bool interleave, std::string_view note) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name, so a flag given on the command line is parsed later and
  // wins.
  if (interleave) args.insert(args.begin() + 1, interleaving.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter(baseline, note);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kelmora::bench
