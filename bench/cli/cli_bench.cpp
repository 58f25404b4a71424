// `kelmora format` over a folder of 1,000 component files (200,000 lines),
// through the batch the command runs, on all cores and on one, against
// reading the same files and splitting them into lines on one thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apps/kelmora/format_batch.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/parallel_for.h"
#include "bench/support/ratio_reporter.h"
#include "formatter/engine/line_source.h"
#include "platform/core/file_io.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace kelmora;

// kLinesPerFile is a target: with 190 lines of procedures and one Option Explicit, a .bas file
// comes to 192 lines, a .cls file to 200 and a .frm file to 201.
constexpr int kFiles = 1000;
constexpr int kLinesPerFile = 200;

// Procedures in flat (unindented) code, so that formatting changes every file.
std::string procedures(int lines) {
  // Each round adds one procedure of exactly ten lines, so 190 gives 19 of them, and a count that
  // is not a multiple of ten is rounded up. The loop counter goes into the names and keeps them
  // distinct within a file: Compute0, Compute10 and so on up to Compute180.
  std::string text;
  for (int i = 0; i < lines; i += 10) {
    const std::string n = std::to_string(i);
    text += "Public Function Compute" + n + "(ByVal a As Long) As Long\r\n";
    text += "Dim k As Long\r\n";
    text += "If a > " + n + " Then\r\n";
    text += "For k = 1 To a ' count up\r\n";
    text += "Compute" + n + " = Compute" + n + " + k\r\n";
    text += "Next\r\n";
    text += "Else\r\n";
    text += "Compute" + n + " = a\r\n";
    text += "End If\r\n";
    text += "End Function\r\n";
  }
  return text;
}

// The kind of file follows i % 3 and must stay in step with the order of kExtensions: 0 is a
// standard module, 1 a class, 2 a form, each with its own header before the code.
std::string componentFile(int i) {
  const std::string name = "C" + std::to_string(i);
  const std::string code = "Option Explicit\r\n" + procedures(kLinesPerFile - 10);
  switch (i % 3) {
    case 0: return "Attribute VB_Name = \"" + name + "\"\r\n" + code;
    case 1:
      return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name + "\"\r\n" +
             code +
             "Public Property Get Value() As Long\r\nAttribute Value.VB_UserMemId = 0\r\n"
             "Value = 1\r\nEnd Property\r\n";
    default:
      return "VERSION 5.00\r\nBegin VB.Form " + name +
             " \r\n   Caption = \"x\"\r\n   Begin VB.CommandButton cmd \r\n      BeginProperty Font "
             "\r\n         Name = \"Arial\"\r\n      EndProperty\r\n   End\r\nEnd\r\n"
             "Attribute VB_Name = \"" +
             name + "\"\r\n" + code;
  }
}

constexpr const char* kExtensions[] = {".bas", ".cls", ".frm"};

// files and bytes run in parallel: bytes[i] is the unformatted text of files[i], kept so that
// restore() can write it back. dir must stay declared before folder, whose initializer uses it.
struct Data {
  testing::TempDir dir;
  fs::path folder = dir / "code";
  std::vector<fs::path> files;
  std::vector<std::string> bytes;

  Data() {
    for (int i = 0; i < kFiles; ++i) {
      // File 7, for example, becomes part7/C7.cls.
      const fs::path sub = folder / ("part" + std::to_string(i % 10));
      fs::create_directories(sub);
      files.push_back(sub / ("C" + std::to_string(i) + kExtensions[i % 3]));
      bytes.push_back(componentFile(i));
      testing::writeFixture(files.back(), bytes.back());
    }
  }
  void restore() const {
    for (size_t i = 0; i < files.size(); ++i) testing::writeFixture(files[i], bytes[i]);
  }
};

Data& data() {
  static Data d;
  return d;
}

// Reads the benchmark's first argument, so a benchmark that calls this must be registered with
// Arg().
unsigned threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? cli::allCores() : static_cast<unsigned>(state.range(0));
}

void BM_Baseline_ReadAndSplit(benchmark::State& state) {
  size_t lines = 0;
  for (auto _ : state) {
    // Reset in each iteration, so the counter shows the lines of one pass and not a sum over all
    // passes.
    lines = 0;
    for (const fs::path& file : data().files) {
      const std::string bytes = core::readFileBytes(file);
      const std::vector<std::string_view> split = engine::splitLines(bytes);
      lines += split.size();
      benchmark::DoNotOptimize(split.data());
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
}

// Loads, formats and compares every file; --check writes nothing.
void BM_FormatCheck(benchmark::State& state) {
  const unsigned threads = threadsOf(state);
  for (auto _ : state) {
    const cli::BatchReport batch =
        cli::formatTargets(cli::targetsOf(data().folder.string()), {}, cli::FormatMode::Check, threads);
    if (batch.exitCode != 1) state.SkipWithError("every file should need formatting");
  }
  state.counters["threads"] = threads;
}

// As -i does: every file formatted and written back atomically; the
// unformatted files are put back outside the timing.
void BM_FormatInPlace(benchmark::State& state) {
  const unsigned threads = threadsOf(state);
  for (auto _ : state) {
    state.PauseTiming();
    // Without this, the second iteration would start from files that the first has already
    // formatted.
    data().restore();
    state.ResumeTiming();
    const cli::BatchReport batch =
        cli::formatTargets(cli::targetsOf(data().folder.string()), {}, cli::FormatMode::InPlace, threads);
    if (batch.exitCode != 0) state.SkipWithError("formatting failed");
  }
  state.counters["threads"] = threads;
}

// Argument 0: all cores.
BENCHMARK(BM_Baseline_ReadAndSplit)->Unit(benchmark::kMillisecond);
// Must run before BM_FormatInPlace, which restores the files at the start of an iteration but
// leaves them formatted after its last one; the check expects unformatted files. Real time is used
// because the CPU time of the main thread would leave out the work of the other threads.
BENCHMARK(BM_FormatCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormatInPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const std::string note = "/0: all " + std::to_string(kelmora::cli::allCores()) + " cores, /1: one thread";
  return kelmora::bench::runWithRatios(argc, argv, "BM_Baseline_ReadAndSplit", false, note);
}
