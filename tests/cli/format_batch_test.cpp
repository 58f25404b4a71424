// The batch behind `kelmora format`, called in process: write failures and
// the thread pool.
#include "apps/kelmora/format_batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/kelmora/code_module_formatting.h"
#include "apps/kelmora/component_file.h"
#include "apps/kelmora/diagnostic.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/parallel_for.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/core/file_io.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

using cli::FormatMode;

// A target's errors as the command writes them.
std::string errorsOf(const cli::TargetReport& report) {
  // The lines are joined in the order of the report, each with its own line break; a target
  // without errors gives an empty string, which the tests use to say that it went well.
  std::string lines;
  for (const cli::Diagnostic& error : report.errors) lines += cli::diagnosticLine(error, cli::ErrorFormat::Compiler);
  return lines;
}

// The targets that these names below `dir` stand for, in their order.
std::vector<cli::FormatTarget> targetsOf(const TempDir& dir, std::initializer_list<const char*> names) {
  // One name can stand for several targets, as a folder does, so the results are appended and not
  // assigned one to one.
  std::vector<cli::FormatTarget> targets;
  for (const char* name : names) {
    std::vector<cli::FormatTarget> found = cli::targetsOf((dir / name).string());
    targets.insert(targets.end(), found.begin(), found.end());
  }
  return targets;
}

// The disk seems to fill up just as B.bas is to be replaced. The failure must stay with B.bas: its
// old text survives, its report carries the system's message, and A.bas and C.bas are written as
// usual.
TEST(FormatBatch, AFailedWriteKeepsThatFileAndTheOthersAreWritten) {
  TempDir dir;
  const std::string flat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\nEnd Sub\r\n";
  const std::string formatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\nEnd Sub\r\n";
  for (const char* name : {"A.bas", "B.bas", "C.bas"}) writeFixture(dir / name, flat);
  // What the hook returns is the errno value that the step fails with, and 0 lets the step go
  // ahead. Failing at Rename means that the new text has been prepared but has not yet taken the
  // place of the old.
  const core::ScopedWriteFault fault([](core::WriteStep step, const std::filesystem::path& target) {
    return step == core::WriteStep::Rename && target.filename() == "B.bas" ? ENOSPC : 0;
  });
  // With several threads the files may finish in any order, yet the reports keep the order of the
  // targets, so index 1 below is B.bas on each run.
  const cli::BatchReport batch =
      cli::formatTargets(cli::targetsOf(dir.path().string()), {}, FormatMode::InPlace, cli::allCores());
  // A single failed file makes the whole batch exit with 2, although the two others succeeded.
  EXPECT_EQ(batch.exitCode, 2);
  ASSERT_EQ(batch.targets.size(), 3u);
  EXPECT_EQ(errorsOf(batch.targets[0]), "");
  EXPECT_EQ(errorsOf(batch.targets[1]), (dir / "B.bas").string() + ": error: No space left on device\n");
  EXPECT_EQ(errorsOf(batch.targets[2]), "");
  EXPECT_EQ(batch.notice, "");
  EXPECT_EQ(slurp(dir / "A.bas"), formatted);
  EXPECT_EQ(slurp(dir / "B.bas"), flat);
  EXPECT_EQ(slurp(dir / "C.bas"), formatted);
}

// Another program (an editor) saves a file between its read and its
// replacement: its text stays and the file is named.
TEST(FormatBatch, AFileChangedWhileFormattingIsNotWritten) {
  TempDir dir;
  const std::string flat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\nEnd Sub\r\n";
  const std::string formatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\nEnd Sub\r\n";
  const std::string edited = "Sub Edited()\r\nEnd Sub\r\n";
  for (const char* name : {"Code.cls", "Lone.bas", "App/A.bas", "App/B.bas"}) writeFixture(dir / name, flat);
  writeFixture(dir / "App/App.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
  // The hook plays the editor: it saves its own text over the file just before the rename and
  // returns 0, so the step itself does not fail. The formatter has to notice by itself that the
  // file is no longer the one it read.
  const core::ScopedWriteFault editor([&](core::WriteStep step, const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    // B.bas is spared so that the project ends up half written, which is the case that needs the
    // extra line in its report.
    if (step == core::WriteStep::Rename && name != "B.bas") writeFixture(target, edited);
    return 0;
  });
  const std::vector<cli::FormatTarget> targets = targetsOf(dir, {"Code.cls", "Lone.bas", "App/App.vbp"});
  const cli::BatchReport batch = cli::formatTargets(targets, {}, FormatMode::InPlace, 1);
  EXPECT_EQ(batch.exitCode, 2);
  // Four code files give three reports, because the project and its two modules are one target.
  ASSERT_EQ(batch.targets.size(), 3u);
  const std::string tail = ": error: changed while formatting; not written\n";
  EXPECT_EQ(errorsOf(batch.targets[0]), (dir / "Code.cls").string() + tail);
  EXPECT_EQ(errorsOf(batch.targets[1]), (dir / "Lone.bas").string() + tail);
  // The project's report has two lines: first the module that was refused, then a line under the
  // .vbp itself that tells which modules were written and which were not. A lone file has no use
  // for the second line.
  EXPECT_EQ(errorsOf(batch.targets[2]), (dir / "App/A.bas").string() + tail + (dir / "App/App.vbp").string() +
                                            ": error: written: " + (dir / "App/B.bas").string() +
                                            "; not written: " + (dir / "App/A.bas").string() + "\n");
  for (const char* name : {"Code.cls", "Lone.bas", "App/A.bas"}) EXPECT_EQ(slurp(dir / name), edited);
  EXPECT_EQ(slurp(dir / "App/B.bas"), formatted);
}

// Another program appends to a file as it is replaced: the formatted text
// is in place, the other change beside it, and the file is named with it.
TEST(FormatBatch, AChangeThatCameAsTheFileWasReplacedIsKeptAndNamed) {
  KELMORA_POSIX_ONLY("Windows replaces no file that is open, so a change cannot reach the replaced file");
  TempDir dir;
  const std::string flat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\nEnd Sub\r\n";
  const std::string formatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\nEnd Sub\r\n";
  for (const char* name : {"Code.cls", "Lone.bas", "App/A.bas"}) writeFixture(dir / name, flat);
  writeFixture(dir / "App/App.vbp", "Type=Exe\r\nModule=A; A.bas\r\n");
  // Replace comes later than the Rename step used above: here it is too late to refuse the write.
  // The target still holds the old text when the hook runs, so the conflict file is expected to
  // have that text plus the appended line.
  const core::ScopedWriteFault appender([&](core::WriteStep step, const std::filesystem::path& target) {
    if (step == core::WriteStep::Replace) writeFixture(target, slurp(target) + "' appended\r\n");
    return 0;
  });
  const std::vector<cli::FormatTarget> targets = targetsOf(dir, {"Code.cls", "Lone.bas", "App/App.vbp"});
  const cli::BatchReport batch = cli::formatTargets(targets, {}, FormatMode::InPlace, 1);
  EXPECT_EQ(batch.exitCode, 2);
  ASSERT_EQ(batch.targets.size(), 3u);
  // The message is built once for the three files, since a module of a project must be reported in
  // the same words as a file given by itself.
  const auto told = [&](const std::string& name) {
    const std::string file = (dir / name).string();
    return file + ": error: changed while formatting; the other change is in " + file + ".kelmora-conflict\n";
  };
  EXPECT_EQ(errorsOf(batch.targets[0]), told("Code.cls"));
  EXPECT_EQ(errorsOf(batch.targets[1]), told("Lone.bas"));
  // A.bas counts as written despite its error, so the line that lists written and unwritten
  // modules must not appear.
  EXPECT_EQ(errorsOf(batch.targets[2]), told("App/A.bas")) << "the project's file was written";
  for (const char* name : {"Code.cls", "Lone.bas", "App/A.bas"}) {
    EXPECT_EQ(slurp(dir / (std::string(name) + ".kelmora-conflict")), flat + "' appended\r\n") << name;
    // Replaced files must differ from the old text; the exact result is compared for Lone.bas
    // below.
    EXPECT_NE(slurp(dir / name), flat) << name;
  }
  EXPECT_EQ(slurp(dir / "Lone.bas"), formatted);
}

// Once a stop is asked for, the file in hand is finished and no other is
// started or written.
TEST(FormatBatch, AStopRequestFinishesTheFileInHandOnly) {
  // The stop arrives in the middle of writing A.bas. That file must still come out whole, B.bas
  // and C.bas must keep their bytes, and the notice must say so.
  TempDir dir;
  const std::string flat = "Sub A()\r\nx\r\nEnd Sub\r\n";
  for (const char* name : {"A.bas", "B.bas", "C.bas"}) writeFixture(dir / name, flat);
  // A plain bool is enough because the batch below is given one thread. With more, B.bas could
  // already be in hand when the stop comes, and the flag would be shared between threads.
  bool stop = false;
  const core::ScopedWriteFault signal([&](core::WriteStep step, const std::filesystem::path&) {
    if (step == core::WriteStep::Write) stop = true;  // arrives while A.bas is written
    return 0;
  });
  const cli::BatchReport batch =
      cli::formatTargets(cli::targetsOf(dir.path().string()), {}, FormatMode::InPlace, 1, [&] { return stop; });
  EXPECT_EQ(slurp(dir / "A.bas"), "Sub A()\r\n  x\r\nEnd Sub\r\n");
  EXPECT_EQ(slurp(dir / "B.bas"), flat);
  EXPECT_EQ(slurp(dir / "C.bas"), flat);
  EXPECT_EQ(batch.notice, "kelmora: interrupted; the files not yet written are as they were\n");
  // Three entries are the three sources, so the interrupted run has left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// A component file is printed without the model; what it prints must be
// what the model saves after the same formatting, byte for byte.
TEST(FormatBatch, PrintingAComponentFileGivesWhatTheModelSaves) {
  // ctest sets this variable; without it the fixture folders cannot be found, so the test stops
  // here instead of comparing fewer files.
  const char* sourceDir = std::getenv("KELMORA_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr) << "run through ctest";
  TempDir dir;
  // Shapes where a shortcut around the model could go wrong: LF or lone CR as line breaks, no last
  // line break, a header with no code, a blank first line of code, an attribute inside a
  // procedure, and comments that the second set of options removes.
  const std::pair<const char*, std::string> kOdd[] = {
      {"Lf.bas", "Attribute VB_Name = \"Lf\"\nSub A()\nx\nEnd Sub\n"},
      {"NoFinalBreak.bas", "Attribute VB_Name = \"N\"\r\nSub A()\r\nx\r\nEnd Sub"},
      {"OnlyHeader.bas", "Attribute VB_Name = \"H\""},
      {"LoneCr.bas", "Attribute VB_Name = \"C\"\r\nSub A()\rx\r\nEnd Sub\r\n"},
      {"EmptyFirstLine.cls", "VERSION 1.0 CLASS\rBEGIN\rEND\rAttribute VB_Name = \"E\"\r\n\nSub A()\n"},
      {"Member.cls",
       "Attribute VB_Name = \"M\"\r\nProperty Get V()\r\nAttribute V.VB_UserMemId = 0\r\n"
       "V = 1\r\nEnd Property\r\n"},
      {"Comments.bas", "' head ' note\r\nOption Explicit\r\n\r\nSub A() ' x\r\n' only\r\n\r\nEnd Sub\r\n"},
  };
  for (const auto& [name, bytes] : kOdd) writeFixture(dir / name, bytes);
  // A header longer than the part read first, and a member attribute far
  // down the code.
  std::string bigForm = "VERSION 5.00\r\nBegin VB.Form F\r\n";
  // Each label adds about 30 bytes, so the header grows to nearly 98,000 bytes before the first
  // line of code.
  for (int i = 0; i < 3000; ++i) bigForm += "   Begin VB.Label l" + std::to_string(i) + "\r\n   End\r\n";
  bigForm += "End\r\nAttribute VB_Name = \"F\"\r\n";
  std::string code;
  for (int i = 0; i < 3000; ++i) code += "Sub S" + std::to_string(i) + "()\r\nIf a Then\r\nb\r\nEnd If\r\nEnd Sub\r\n";
  writeFixture(dir / "BigHeader.frm", bigForm + code);
  writeFixture(dir / "LateMember.cls", "Attribute VB_Name = \"L\"\r\n" + code +
                                           "Property Get V()\r\nAttribute V.VB_UserMemId = 0\r\n"
                                           "V = 1\r\nEnd Property\r\n");
  std::vector<std::filesystem::path> files;
  for (const auto& root : {std::filesystem::path(sourceDir) / "tests/ide/fixtures/sample",
                           std::filesystem::path(sourceDir) / "tests/engine/fixtures", dir.path()})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file() && cli::isComponentFile(entry.path())) files.push_back(entry.path());
  // The temporary folder supplies at most nine files, so more than ten means that the fixture
  // folders were found and contributed too.
  ASSERT_GT(files.size(), 10u);

  engine::FormatOptions removing;
  removing.tabWidth = 4;
  removing.removeEmptyLines = removing.removeCommentLines = removing.removeTrailingComments = true;
  // Both sets of options run over the same files. That works because Print mode and the model
  // below leave the files on disk as they are.
  for (const engine::FormatOptions& options : {engine::FormatOptions{}, removing}) {
    for (const std::filesystem::path& file : files) {
      const cli::BatchReport batch = cli::formatTargets(cli::targetsOf(file.string()), options, FormatMode::Print, 1);
      // The slow way for comparison: load the file into the model, format its code module in
      // memory, then ask for the bytes that a save would write.
      const auto component = ide::loadComponentFile(file);
      const cli::CodeModuleFormat model = cli::formatCodeModule(*component->CodeModule(), options);
      // Some files cannot be formatted with these options. Then the two ways need only agree that
      // it failed, as there are no saved bytes to compare.
      if (!model.errors.empty()) {
        EXPECT_EQ(batch.exitCode, 2) << file;
        continue;
      }
      const std::string saved = cli::componentFileBytes(*component);
      EXPECT_EQ(batch.targets.at(0).out, saved) << file << " with tab width " << int{options.tabWidth};
      // Straight to a stream, as `kelmora format FILE` prints.
      std::ostringstream printed;
      const cli::BatchReport streamed =
          cli::formatTargets(cli::targetsOf(file.string()), options, FormatMode::Print, 1, {}, &printed);
      // The text may go to the stream or stay in the report. The test does not fix which, only
      // that the two together give the saved bytes with nothing lost or doubled.
      EXPECT_EQ(streamed.targets.at(0).out + printed.str(), saved) << file;
    }
  }
}

// An exception in one task must not keep the others from running, and it must reach the caller
// once they are done. A loop that gave up at index 7 would leave later counters at 0.
TEST(ParallelFor, RunsEveryIndexOnceAndRaisesAfterAllRan) {
  // One thread, a few, and far more than the work is likely to need.
  for (const unsigned threads : {1u, 3u, 64u}) {
    // The counters are atomic so that an index wrongly given to two threads shows as 2 and not as
    // a lost update.
    std::vector<std::atomic<int>> runs(500);
    EXPECT_THROW(cli::parallelFor(runs.size(), threads,
                                  [&](size_t i) {
                                    // Counting comes before the throw, so index 7 is expected to
                                    // show 1 like the rest.
                                    ++runs[i];
                                    if (i == 7) throw std::runtime_error("task 7");
                                  }),
                 std::runtime_error);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i << " on " << threads;
  }
  // With a count of zero the task must not be called at all, and the call must still return.
  cli::parallelFor(0, 4, [](size_t) { FAIL() << "no task to run"; });
}

}  // namespace
}  // namespace kelmora::testing
