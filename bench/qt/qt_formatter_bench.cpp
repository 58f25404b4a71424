// The format run of a 65,534-line module in the formatter window on the Qt
// backend (real widgets, per-line progress, coalesced DoEvents) against the
// engine alone on the same module text. Also counts the window's repaints
// during a run: the window must stay live while it works.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/engine_alone.h"
#include "bench/support/ratio_reporter.h"
#include "formatter/ui/frm_formatter.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/forms/form_registry.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kelmora;

using bench::EngineAlone;

// Counts the paint events of every widget.
class PaintCounter : public QObject {
 public:
  int64_t paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// "&Format Code" clicked in the Qt formatter window over the module in the IDE model.
void QtFormatterWindow(benchmark::State& st) {
  testing::TempDir dir;
  testing::writeFixture(dir / "Bench.bas", "Attribute VB_Name = \"Bench\"\r\n" + bench::windowBenchModule());
  const auto component = ide::loadComponentFile(dir / "Bench.bas");
  qt::QtBackend backend;
  forms::ScopedBackend installed(backend);
  PaintCounter counter;
  qApp->installEventFilter(&counter);
  auto win = forms::newForm<formatter::FrmFormatter>();
  win->FmtCodeModule = component->CodeModule();
  win->Show();
  win->CmdFmt.Enabled(true);
  auto* button = qobject_cast<QPushButton*>(backend.widget(win->CmdFmt));
  QApplication::processEvents();
  int64_t paints = 0;
  int64_t pumps = 0;
  for (auto _ : st) {
    const int64_t paintsBefore = counter.paints;
    const int64_t pumpsBefore = backend.pumps();
    button->click();
    paints += counter.paints - paintsBefore;
    pumps += backend.pumps() - pumpsBefore;
    if (!win->state.IsFormatted || win->state.ErrorCount != 0)
      st.SkipWithError("the window's run did not complete cleanly");
    benchmark::DoNotOptimize(win->state.CodeLines);
  }
  st.counters["paints/run"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
  st.counters["pumps/run"] = benchmark::Counter(static_cast<double>(pumps), benchmark::Counter::kAvgIterations);
  qApp->removeEventFilter(&counter);
  // Dropped without its closing questions: the benchmark only formats.
  win.reset();
  forms::releaseAllForms();
  backend.collect();
}

BENCHMARK(EngineAlone)->Unit(benchmark::kMillisecond)->Repetitions(6);
BENCHMARK(QtFormatterWindow)->Unit(benchmark::kMillisecond)->Repetitions(6);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle("Windows");  // as the IDE host
  return kelmora::bench::runWithRatios(argc, argv, "EngineAlone", /*interleave=*/true,
                                       "paints/run: repaints of the window's widgets during one run");
}
