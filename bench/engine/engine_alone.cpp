/*
 * Times the engine's format run over one generated module of 65,534 lines, which is built on the
 * first request and then kept. Each iteration makes its own state, host and line source, and a run
 * that does not end as Formatted is reported as an error.
 */
#include "bench/engine/engine_alone.h"

#include "bench/support/realistic_module.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/silent_host.h"

namespace kelmora::bench {

const std::string& windowBenchModule() {
  static const std::string text = realisticModule(65534);
  return text;
}

void EngineAlone(benchmark::State& st) {
  for (auto _ : st) {
    // The options the formatter window opens with.
    engine::FormatterState state = engine::formatterState({.removeEmptyLines = true});
    engine::SilentHost host;
    engine::ViewLineSource source(engine::splitLines(windowBenchModule()));
    if (engine::runFormat(state, host, &source).end != engine::RunEnd::Formatted)
      st.SkipWithError("the module did not format cleanly");
    benchmark::DoNotOptimize(state.CodeLines);
  }
}

}  // namespace kelmora::bench
