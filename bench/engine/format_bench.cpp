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
#include "bench/support/realistic_module.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/silent_host.h"

namespace {

using namespace kelmora;

const std::string& moduleOf(int64_t lines) {
  static std::map<int64_t, std::string> modules;
  auto [it, added] = modules.try_emplace(lines);
  if (added) it->second = bench::realisticModule(static_cast<size_t>(lines));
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

// A format run: split, load with the filter, pass. Also counts the
// allocations of a run: a handful for the run (the buffer, the line views)
// and, where the load copies the lines, one per block of text; none per line.
void formatRun(benchmark::State& st, bool viewsOutliveBuffer, const engine::FormatOptions& options = {}) {
  const std::string& text = moduleOf(st.range(0));
  int64_t allocations = 0;
  for (auto _ : st) {
    const int64_t before = bench::allocationsSoFar();
    engine::FormatterState state = engine::formatterState(options);
    engine::SilentHost host;
    engine::ViewLineSource source(engine::splitLines(text), viewsOutliveBuffer);
    if (engine::runFormat(state, host, &source).end != engine::RunEnd::Formatted)
      st.SkipWithError("the module did not format cleanly");
    benchmark::DoNotOptimize(state.CodeLines);
    allocations += bench::allocationsSoFar() - before;
  }
  st.counters["allocs per run"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// As the command line runs it: the buffer keeps views into the file's bytes.
void FormatRun(benchmark::State& st) { formatRun(st, true); }
// As the window runs it: the buffer copies each line it keeps.
void FormatRunCopying(benchmark::State& st) { formatRun(st, false); }

// Every layout option on, the line ranges over every other block of 100 lines.
void FormatRunEveryLayoutOption(benchmark::State& st) {
  engine::FormatOptions options;
  options.layout = {.indentCase = false,
                    .directives = engine::Directives::Column1,
                    .maxBlankLines = 1,
                    .regionsOff = true,
                    .commentColumn = 41,
                    .continuation = engine::Continuation::Align};
  for (int32_t first = 1; first < st.range(0); first += 200) options.layout.lines.push_back({first, first + 99});
  formatRun(st, true, options);
}

BENCHMARK(SplitLines)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatRun)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatRunCopying)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatRunEveryLayoutOption)->Arg(65534)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelmora::bench::runWithRatios(argc, argv, "SplitLines"); }
