// Loading and saving a project of 200 components and 200,000 lines, against
// reading the same files and splitting them into lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "ide/code_module.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/file_io.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace kelmora;

constexpr int kModules = 100;
constexpr int kClasses = 50;
constexpr int kForms = 50;
// Again a target: with 992 lines of procedures, a module file has 994 lines, a class file 1,001
// and a form file 1,139, of which 146 are the form's description and attributes.
constexpr int kLinesPerComponent = 1000;

std::string procedureLines(int count) {
  std::string text;
  // One procedure with its blank line takes eight lines, so a count of 992 gives 124 procedures,
  // named Compute0 to Compute984.
  for (int i = 0; i < count; i += 8) {
    text += "Public Function Compute" + std::to_string(i) + "(ByVal a As Long) As Long\r\n";
    text += "    If a > " + std::to_string(i) + " Then\r\n";
    text += "        Compute" + std::to_string(i) + " = a * 2 ' double it\r\n";
    text += "    Else\r\n";
    text += "        Compute" + std::to_string(i) + " = a\r\n";
    text += "    End If\r\n";
    text += "End Function\r\n";
    text += "\r\n";
  }
  return text;
}

std::string formDescription(const std::string& name) {
  std::string text = "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption = \"" + name + "\"\r\n";
  for (int i = 0; i < 20; ++i) {
    text += "   Begin VB.CommandButton cmd" + std::to_string(i) + " \r\n";
    text += "      Caption         =   \"Button\"\r\n      Height          =   375\r\n";
    text += "      BeginProperty Font \r\n         Name = \"MS Sans Serif\"\r\n      EndProperty\r\n";
    text += "   End\r\n";
  }
  return text + "End\r\nAttribute VB_Name = \"" + name + "\"\r\nAttribute VB_Exposed = False\r\n";
}

// Writes the project; returns every file it holds.
std::vector<fs::path> generateProject(const fs::path& folder) {
  std::vector<fs::path> files;
  std::string vbp = "Type=Exe\r\n";
  const std::string body = procedureLines(kLinesPerComponent - 8);
  // Writes one component and adds its line to the project text. A form is entered by file alone,
  // as in Form=Form0.frm, while modules and classes carry their name too, as in Module=Module0;
  // Module0.bas.
  auto add = [&](const std::string& key, const std::string& name, const std::string& file, const std::string& bytes) {
    testing::writeFixture(folder / file, bytes);
    files.push_back(folder / file);
    vbp += key + "=" + (key == "Form" ? "" : name + "; ") + file + "\r\n";
  };
  for (int i = 0; i < kModules; ++i) {
    const std::string name = "Module" + std::to_string(i);
    add("Module", name, name + ".bas", "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n" + body);
  }
  for (int i = 0; i < kClasses; ++i) {
    const std::string name = "Class" + std::to_string(i);
    add("Class", name, name + ".cls",
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
            "\"\r\nOption Explicit\r\nPublic Property Get Value() As Long\r\n"
            "Attribute Value.VB_UserMemId = 0\r\nEnd Property\r\n" +
            body);
  }
  for (int i = 0; i < kForms; ++i) {
    const std::string name = "Form" + std::to_string(i);
    add("Form", name, name + ".frm", formDescription(name) + "Option Explicit\r\n" + body);
  }
  vbp += "Name=\"Bench\"\r\n";
  // The project file can only be written here, after each add() has put its line into vbp. It goes
  // to the front of the list, which then holds 201 files, so the baseline reads it as well.
  testing::writeFixture(folder / "Bench.vbp", vbp);
  files.insert(files.begin(), folder / "Bench.vbp");
  return files;
}

// The order of the members matters: files is filled by generating the project into dir, so dir has
// to be constructed first.
struct Data {
  testing::TempDir dir;
  std::vector<fs::path> files = generateProject(dir.path());
  fs::path vbp = dir / "Bench.vbp";
};

Data& data() {
  static Data d;
  return d;
}

void BM_Baseline_ReadAndSplit(benchmark::State& state) {
  size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const fs::path& file : data().files) {
      const std::string bytes = core::readFileBytes(file);
      std::vector<std::string> split;
      // A last line without LF ends at the end of the bytes, and a final LF does not produce an
      // extra empty line, because pos has then reached the size.
      for (size_t pos = 0; pos < bytes.size();) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        // Copies the line without its line end. For "ab" with CR LF at position 0, end is 3 and
        // the CR takes off one more, which leaves a length of 2. The test end > pos keeps an empty
        // first line from reading the byte before the buffer.
        split.emplace_back(bytes, pos, end - pos - (end > pos && bytes[end - 1] == '\r'));
        pos = end + 1;
      }
      lines += split.size();
      benchmark::DoNotOptimize(split.data());
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_Load(benchmark::State& state) {
  // The loaded project is a temporary that lasts until the end of the statement, so releasing it
  // is part of the measured time.
  for (auto _ : state) benchmark::DoNotOptimize(ide::loadProject(data().vbp));
}

// Every module rewritten the way the formatter writes back, then saved: the
// text comes out byte for byte, so nothing is written.
void BM_LoadRewriteSave(benchmark::State& state) {
  for (auto _ : state) {
    const auto project = ide::loadProject(data().vbp);
    const auto components = project->VBComponents();
    for (int32_t i = 1; i <= components->Count(); ++i) {
      const auto module = components->Item(i)->CodeModule();
      // The text has to be collected before DeleteLines empties the module. The module counts
      // lines from 1 and the vector from 0, hence l + 1 below: when l lines are back in place, the
      // next one goes in right behind them.
      std::vector<std::string> lines;
      for (int32_t l = 1; l <= module->CountOfLines(); ++l) lines.push_back(module->Lines(l, 1));
      module->DeleteLines(1, module->CountOfLines());
      for (size_t l = 0; l < lines.size(); ++l) module->InsertLines(static_cast<int32_t>(l + 1), lines[l]);
    }
    project->Save();
  }
}

// One line changed in every component: 200 files written atomically.
void BM_LoadEditSave(benchmark::State& state) {
  // Within one call the first line alternates: round 0 writes it as a comment, round 1 as the
  // plain statement. Each round therefore differs from what the round before it saved, and Save()
  // has something to write.
  int round = 0;
  for (auto _ : state) {
    const auto project = ide::loadProject(data().vbp);
    const auto components = project->VBComponents();
    for (int32_t i = 1; i <= components->Count(); ++i)
      components->Item(i)->CodeModule()->ReplaceLine(1, round % 2 ? "Option Explicit" : "' Option Explicit");
    project->Save();
    ++round;
  }
}

BENCHMARK(BM_Baseline_ReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRewriteSave)->Unit(benchmark::kMillisecond);
// Registered last because it changes the files on disk; the benchmarks above it then work on the
// project as it was generated.
BENCHMARK(BM_LoadEditSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelmora::bench::runWithRatios(argc, argv, "BM_Baseline_ReadAndSplit"); }
