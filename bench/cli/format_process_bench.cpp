// `kelmora format FILE > /dev/null` as a whole process, on a realistic module
// of 50,000 and 1,000,000 lines, against `awk '{print}' FILE > /dev/null` on
// the same file in the same run. The peak resident memory of each child comes
// from its own accounting (getrusage through wait4) and is set against the
// limit of 2.5 times the file's size plus 16 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "bench/support/realistic_module.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace kelmora;

constexpr double kMegabyte = 1024.0 * 1024.0;

struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  int status = -1;
};

// Runs argv with standard output to /dev/null and waits for it.
ChildRun runChild(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ChildRun run;
  struct rusage usage {};
  ::wait4(pid, &run.status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) * 1024.0 / kMegabyte;
  return run;
}

const fs::path& moduleFile(size_t lines) {
  static testing::TempDir dir;
  static std::map<size_t, fs::path> files;
  auto [at, added] = files.try_emplace(lines, dir / ("Orders" + std::to_string(lines) + ".bas"));
  if (added) testing::writeFixture(at->second, bench::realisticModule(lines));
  return at->second;
}

void measure(benchmark::State& state, const std::vector<std::string>& argv) {
  const fs::path& file = moduleFile(static_cast<size_t>(state.range(0)));
  std::vector<std::string> args = argv;
  args.push_back(file.string());
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = runChild(args);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
      state.SkipWithError("the process failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
  }
  const double size = static_cast<double>(fs::file_size(file)) / kMegabyte;
  state.counters["file_MB"] = size;
  state.counters["peak_MB"] = peak;
  state.counters["limit_MB"] = 2.5 * size + 16;
}

void BM_Baseline_Awk(benchmark::State& state) { measure(state, {"awk", "{print}"}); }
void BM_KelmoraFormat(benchmark::State& state) { measure(state, {KELMORA_BINARY, "format"}); }

BENCHMARK(BM_Baseline_Awk)->Arg(50000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KelmoraFormat)->Arg(50000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string note =
      "cores: " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + "; peak_MB is the child's own maximum resident set";
  return kelmora::bench::runWithRatios(argc, argv, "BM_Baseline_Awk", true, note);
}
