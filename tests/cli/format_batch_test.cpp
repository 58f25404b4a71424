// The batch behind `kelmora format`, called in process: write failures and
// the thread pool.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/kelmora/format_batch.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/parallel_for.h"
#include "platform/core/file_io.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

using cli::FormatMode;

TEST(FormatBatch, AFailedWriteKeepsThatFileAndTheOthersAreWritten) {
  TempDir dir;
  const std::string flat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\nEnd Sub\r\n";
  const std::string formatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\nEnd Sub\r\n";
  for (const char* name : {"A.bas", "B.bas", "C.bas"}) writeFixture(dir / name, flat);
  const core::ScopedWriteFault fault([](core::WriteStep step, const std::filesystem::path& target) {
    return step == core::WriteStep::Rename && target.filename() == "B.bas" ? ENOSPC : 0;
  });
  const cli::BatchReport batch = cli::formatTargets(cli::targetsOf(dir.path().string()), {},
                                                    FormatMode::InPlace, cli::allCores());
  EXPECT_EQ(batch.exitCode, 2);
  ASSERT_EQ(batch.targets.size(), 3u);
  EXPECT_EQ(batch.targets[0].err, "");
  EXPECT_EQ(batch.targets[1].err,
            "kelmora: No space left on device: " + (dir / "B.bas").string() + "\n");
  EXPECT_EQ(batch.targets[2].err, "");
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
  for (const char* name : {"code.txt", "Lone.bas", "App/A.bas", "App/B.bas"})
    writeFixture(dir / name, flat);
  writeFixture(dir / "App/App.vbp", "Type=Exe\r\nModule=A; A.bas\r\nModule=B; B.bas\r\n");
  const core::ScopedWriteFault editor([&](core::WriteStep step, const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (step == core::WriteStep::Rename && name != "B.bas") writeFixture(target, edited);
    return 0;
  });
  std::vector<cli::FormatTarget> targets;
  for (const char* name : {"code.txt", "Lone.bas", "App/App.vbp"}) {
    std::vector<cli::FormatTarget> found = cli::targetsOf((dir / name).string());
    targets.insert(targets.end(), found.begin(), found.end());
  }
  const cli::BatchReport batch = cli::formatTargets(targets, {}, FormatMode::InPlace, 1);
  EXPECT_EQ(batch.exitCode, 2);
  ASSERT_EQ(batch.targets.size(), 3u);
  const std::string tail = ": changed while formatting; not written\n";
  EXPECT_EQ(batch.targets[0].err, "kelmora: " + (dir / "code.txt").string() + tail);
  EXPECT_EQ(batch.targets[1].err, "kelmora: " + (dir / "Lone.bas").string() + tail);
  EXPECT_EQ(batch.targets[2].err, "kelmora: " + (dir / "App/A.bas").string() + tail +
                                      "kelmora: " + (dir / "App/App.vbp").string() +
                                      ": written: " + (dir / "App/B.bas").string() +
                                      "; not written: " + (dir / "App/A.bas").string() + "\n");
  for (const char* name : {"code.txt", "Lone.bas", "App/A.bas"}) EXPECT_EQ(slurp(dir / name), edited);
  EXPECT_EQ(slurp(dir / "App/B.bas"), formatted);
}

// Once a stop is asked for, the file in hand is finished and no other is
// started or written.
TEST(FormatBatch, AStopRequestFinishesTheFileInHandOnly) {
  TempDir dir;
  const std::string flat = "Sub A()\r\nx\r\nEnd Sub\r\n";
  for (const char* name : {"A.bas", "B.bas", "C.bas"}) writeFixture(dir / name, flat);
  bool stop = false;
  const core::ScopedWriteFault signal([&](core::WriteStep step, const std::filesystem::path&) {
    if (step == core::WriteStep::Write) stop = true;  // arrives while A.bas is written
    return 0;
  });
  const cli::BatchReport batch = cli::formatTargets(cli::targetsOf(dir.path().string()), {},
                                                    FormatMode::InPlace, 1, [&] { return stop; });
  EXPECT_EQ(slurp(dir / "A.bas"), "Sub A()\r\n  x\r\nEnd Sub\r\n");
  EXPECT_EQ(slurp(dir / "B.bas"), flat);
  EXPECT_EQ(slurp(dir / "C.bas"), flat);
  EXPECT_EQ(batch.notice, "kelmora: interrupted; the files not yet written are as they were\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(ParallelFor, RunsEveryIndexOnceAndRaisesAfterAllRan) {
  for (const unsigned threads : {1u, 3u, 64u}) {
    std::vector<std::atomic<int>> runs(500);
    EXPECT_THROW(cli::parallelFor(runs.size(), threads,
                                  [&](size_t i) {
                                    ++runs[i];
                                    if (i == 7) throw std::runtime_error("task 7");
                                  }),
                 std::runtime_error);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i << " on " << threads;
  }
  cli::parallelFor(0, 4, [](size_t) { FAIL() << "no task to run"; });
}

}  // namespace
}  // namespace kelmora::testing
