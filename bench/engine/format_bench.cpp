#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/engine/allocation_counter.h"
#include "bench/support/ratio_reporter.h"
#include "bench/engine/synthetic_module.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/silent_host.h"

namespace {

using namespace kelmora;

const std::string& moduleOf(int64_t lines) {
  static std::map<int64_t, std::string> modules;
  auto [it, added] = modules.try_emplace(lines);
  if (added) it->second = bench::syntheticModule(static_cast<size_t>(lines));
  return it->second;
}

// Baseline: only split the bytes into lines.
void SplitLines(benchmark::State& st) {
  const std::string& text = moduleOf(st.range(0));
  for (auto _ : st) {
    std::vector<std::string_view> lines = engine::splitLines(text);
    benchmark::DoNotOptimize(lines.data());
  }
}

// The lines that cannot stay in a string's own buffer once indented.
int64_t longLines(const std::vector<std::string>& lines) {
  const size_t shortMax = std::string().capacity();
  return std::count_if(lines.begin(), lines.end(),
                       [shortMax](const std::string& line) { return line.size() > shortMax; });
}

// The format run the command line makes: split, load with the filter, pass.
// Also counts the allocations of a run beyond one per long output line: a
// handful for the run (the buffer, the line views), none per line.
void FormatRun(benchmark::State& st) {
  const std::string& text = moduleOf(st.range(0));
  int64_t beyondOutputLines = 0;
  for (auto _ : st) {
    const int64_t before = bench::allocationsSoFar();
    engine::FormatterState state;
    engine::LoadKeys_VB(state);
    engine::SilentHost host;
    engine::ViewLineSource source(engine::splitLines(text));
    if (engine::runFormat(state, host, &source) != engine::RunEnd::Completed ||
        state.ErrorCount != 0)
      st.SkipWithError("the synthetic module did not format cleanly");
    benchmark::DoNotOptimize(state.CodeLines.data());
    st.PauseTiming();
    beyondOutputLines += bench::allocationsSoFar() - before - longLines(state.CodeLines);
    st.ResumeTiming();
  }
  st.counters["allocs beyond output lines"] =
      benchmark::Counter(static_cast<double>(beyondOutputLines), benchmark::Counter::kAvgIterations);
}

BENCHMARK(SplitLines)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatRun)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelmora::bench::runWithRatios(argc, argv, "SplitLines"); }
