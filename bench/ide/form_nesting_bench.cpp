// Loading a form whose BeginProperty blocks nest one in the other, as deep as
// a description may, against a form of as many blocks side by side (the same
// bytes). Time and the heap a loaded form holds ("heap/byte": bytes of heap per
// byte of file) follow the file's size, not the square of its depth.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "ide/designer.h"
#include "ide/form_description.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace kelmora;

std::string blockHead(int i) {
  return "BeginProperty Block" + std::to_string(i) + " {0BE35203-8F91-11CE-9DE3-00AA004BB851}\r\n" +
         "Name = \"MS Sans Serif\"\r\nSize = 8.25\r\nCharset = 0\r\nWeight = 400\r\n";
}

// A label holding `blocks` blocks, nested or side by side.
std::string form(int blocks, bool nested) {
  std::string text = "VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n";
  for (int i = 0; i < blocks; ++i) text += blockHead(i) + (nested ? "" : "EndProperty\r\n");
  if (nested)
    for (int i = 0; i < blocks; ++i) text += "EndProperty\r\n";
  return text + "   End\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n";
}

void loadForm(benchmark::State& state, bool nested) {
  const int blocks = static_cast<int>(state.range(0));
  const testing::TempDir dir;
  const std::string bytes = form(blocks, nested);
  testing::writeFixture(dir / "F.frm", bytes);
  size_t heap = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    const auto component = ide::loadComponentFile(dir / "F.frm");
    heap = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(component->Designer()->VBControls()->Item(1)->Properties()->Count());
  }
  state.counters["heap/byte"] = static_cast<double>(heap) / static_cast<double>(bytes.size());
}

void BM_Baseline_BlocksSideBySide(benchmark::State& state) { loadForm(state, false); }
void BM_BlocksNested(benchmark::State& state) { loadForm(state, true); }

// The form and the label are the first two levels.
constexpr int kDeepest = static_cast<int>(ide::kMaxDescriptionNesting) - 2;

BENCHMARK(BM_Baseline_BlocksSideBySide)->Arg(16)->Arg(64)->Arg(kDeepest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlocksNested)->Arg(16)->Arg(64)->Arg(kDeepest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kelmora::bench::runWithRatios(argc, argv, "BM_Baseline_BlocksSideBySide"); }
