// The format run through the formatter window (headless backend, module read
// from the IDE model, per-line progress and DoEvents) against the engine
// alone on the same module text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "bench/engine/synthetic_module.h"
#include "formatter/engine/format_run.h"
#include "formatter/engine/formatter_state.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_source.h"
#include "formatter/engine/silent_host.h"
#include "formatter/ui/frm_formatter.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/forms/headless/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kelmora;

constexpr int64_t kLines = 65534;

const std::string& moduleText() {
  static const std::string text = bench::syntheticModule(static_cast<size_t>(kLines));
  return text;
}

// Baseline: the engine's format run with a host that shows nothing.
void EngineAlone(benchmark::State& st) {
  for (auto _ : st) {
    engine::FormatterState state;
    engine::LoadKeys_VB(state);
    state.bNoEmpty = 1;
    engine::SilentHost host;
    engine::ViewLineSource source(engine::splitLines(moduleText()));
    if (engine::runFormat(state, host, &source) != engine::RunEnd::Completed || state.ErrorCount != 0)
      st.SkipWithError("the synthetic module did not format cleanly");
    benchmark::DoNotOptimize(state.CodeLines.data());
  }
}

// "&Format Code" in the formatter window over the module in the IDE model.
void FormatterWindow(benchmark::State& st) {
  testing::TempDir dir;
  testing::writeFixture(dir / "Bench.bas", "Attribute VB_Name = \"Bench\"\r\n" + moduleText());
  const auto component = ide::loadComponentFile(dir / "Bench.bas");
  forms::ScriptedUser user;
  auto win = forms::newForm<formatter::FrmFormatter>();
  win->FmtCodeModule = component->CodeModule();
  win->Show();
  win->CmdFmt.Enabled(true);
  for (auto _ : st) {
    user.click("CmdFmt");
    user.run();
    if (!win->state.IsFormatted || win->state.ErrorCount != 0)
      st.SkipWithError("the window's run did not complete cleanly");
    benchmark::DoNotOptimize(win->state.CodeLines.data());
  }
  user.answer("Add code ..?", forms::vbYes);
  win->Unload();
}

// Repeated, so that the ratio of the fastest runs can be taken: a busy
// machine only ever slows a run down.
BENCHMARK(EngineAlone)->Unit(benchmark::kMillisecond)->Repetitions(8);
BENCHMARK(FormatterWindow)->Unit(benchmark::kMillisecond)->Repetitions(8);

}  // namespace

int main(int argc, char** argv) {
  return kelmora::bench::runWithRatios(argc, argv, "EngineAlone", /*interleave=*/true);
}
