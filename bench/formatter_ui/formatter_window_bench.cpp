// The format run through the formatter window (headless backend, module read
// from the IDE model, per-line progress and DoEvents) against the engine
// alone on the same module text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/engine_alone.h"
#include "bench/support/ratio_reporter.h"
#include "formatter/ui/frm_formatter.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kelmora;

using bench::EngineAlone;

// "&Format Code" in the formatter window over the module in the IDE model.
void FormatterWindow(benchmark::State& st) {
  testing::TempDir dir;
  testing::writeFixture(dir / "Bench.bas", "Attribute VB_Name = \"Bench\"\r\n" + bench::windowBenchModule());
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
    benchmark::DoNotOptimize(win->state.CodeLines);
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
