// A write killed at each of its steps, in a child process that dies as by
// SIGKILL (no destructor, no clean-up): the next read of any of its files
// finds them whole, old or new, says what it put right, and leaves nothing
// behind. The kill test of the command line (tests/cli) kills at random
// moments, also inside a step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/write_group.h"
#include "platform/core/write_recovery.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

using Files = std::map<std::string, std::string>;

struct KillPoint {
  WriteStep step;
  int nth;  // the nth time the write reaches the step
};

// Runs `write` in a child that kills itself at `at`; true when it got there.
bool killedAt(const KillPoint& at, const std::function<void()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    int hits = 0;
    const ScopedWriteFault hook([&](WriteStep step, const fs::path&) {
      if (step == at.step && ++hits == at.nth) ::raise(SIGKILL);
      return 0;
    });
    try {
      write();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Notices {
  std::vector<std::string> lines;
  ScopedRecoveryNotices scope{[this](const std::string& line) { lines.push_back(line); }};
};

std::string stepName(WriteStep step) {
  constexpr const char* kNames[] = {"CreateTemp", "Write", "Flush", "Rename", "Replace"};
  return kNames[static_cast<int>(step)];
}

const WriteStep kSteps[] = {WriteStep::CreateTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename,
                            WriteStep::Replace};

// The previous text is in the journal before the file changes: from the
// rename step on, the next read puts it back, even over a file torn since.
TEST(WriteKilled, AFileWithHardLinksIsPutBackWhole) {
  for (const WriteStep step : kSteps) {
    for (const bool torn : {false, true}) {
      SCOPED_TRACE(stepName(step) + (torn ? ", then torn" : ""));
      TempDir dir;
      writeFixture(dir / "a" / "M.bas", "the old text");
      fs::create_directories(dir / "b");
      fs::create_hard_link(dir / "a" / "M.bas", dir / "b" / "M.bas");
      ASSERT_TRUE(killedAt({step, 1}, [&] { writeFileAtomically(dir / "a" / "M.bas", "the new text, longer"); }));
      // Once flushed the journal is whole (a kill keeps what reached the
      // system); from then on the next read puts the old text back.
      const bool journaled = step != WriteStep::CreateTemp && step != WriteStep::Write;
      // What a kill inside the overwrite leaves: part of the new text over the old.
      if (torn && journaled) writeFixture(dir / "b" / "M.bas", "the new tex");
      Notices notices;
      // The journal is beside the name that was written.
      EXPECT_EQ(readFileBytes(dir / "a" / "M.bas"), "the old text");
      EXPECT_EQ(slurp(dir / "b" / "M.bas"), "the old text");
      EXPECT_TRUE(fs::equivalent(dir / "a" / "M.bas", dir / "b" / "M.bas"));
      EXPECT_EQ(filesOf(dir / "a"), (Files{{"M.bas", "the old text"}}));
      EXPECT_EQ(notices.lines.size(), journaled ? 1u : 0u) << ::testing::PrintToString(notices.lines);
    }
  }
}

// Three files, one new and one with a second name: killed before the
// journals are written, the next run finds them all old; after, all new.
TEST(WriteKilled, AGroupIsWholeOldOrNew) {
  const std::vector<std::string> names = {"A.h", "B.txt", "C.bas"};
  for (const WriteStep step : kSteps) {
    for (int nth = 1; nth <= 3; ++nth) {
      SCOPED_TRACE(stepName(step) + " of file " + std::to_string(nth));
      TempDir dir;
      writeFixture(dir / "A.h", "old A");
      writeFixture(dir / "C.bas", "old C");
      fs::create_directories(dir / "links");
      fs::create_hard_link(dir / "C.bas", dir / "links" / "C.bas");
      ASSERT_TRUE(killedAt({step, nth}, [&] {
        WriteGroup group;
        {
          const ScopedWriteGroup staging(group);
          writeFileAtomically(dir / "A.h", "new A");
          writeFileAtomically(dir / "B.txt", "new B");
          writeFileAtomically(dir / "C.bas", "new C");
        }
        group.commit();
      }));
      const bool committed = step == WriteStep::Rename || step == WriteStep::Replace;
      Notices notices;
      readFileBytes(dir / "C.bas");
      const Files expected = committed ? Files{{"A.h", "new A"}, {"B.txt", "new B"}, {"C.bas", "new C"}}
                                       : Files{{"A.h", "old A"}, {"C.bas", "old C"}};
      EXPECT_EQ(filesOf(dir.path()), expected) << "also: no journal or temporary file stays";
      EXPECT_EQ(slurp(dir / "links" / "C.bas"), expected.at("C.bas"));
      // Before the journals, what is left is the staged files, which go.
      const int staged = step == WriteStep::CreateTemp ? nth - 1 : nth;
      ASSERT_EQ(notices.lines.size(), committed || staged > 0 ? 1u : 0u) << ::testing::PrintToString(notices.lines);
      if (!notices.lines.empty()) {
        EXPECT_TRUE(
            notices.lines[0].starts_with(committed ? "completed the files" : "removed " + std::to_string(staged)))
            << notices.lines[0];
      }
    }
  }
}

}  // namespace
}  // namespace kelmora::core
