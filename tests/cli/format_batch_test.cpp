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
