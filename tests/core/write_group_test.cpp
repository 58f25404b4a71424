// Files written as one group: nothing before commit, all of them at commit,
// and a failure at any file's step puts back every file placed before it.
#include "platform/core/write_group.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

using Files = std::map<std::string, std::string>;

// In "out": A existed, B is new; in "in": C has a second name elsewhere.
struct Fixture {
  TempDir dir;
  Fixture() {
    writeFixture(dir / "out" / "A.h", "old A");
    writeFixture(dir / "in" / "C.bas", "old C");
    fs::create_directories(dir / "links");
    // A rename onto in/C.bas would part the two names and leave the old bytes under links/C.bas.
    // This file therefore has to be overwritten in place, which is the harder case to undo.
    fs::create_hard_link(dir / "in" / "C.bas", dir / "links" / "C.bas");
  }
  void stage(WriteGroup& group) const {
    // The writes below do not name the group: they join it because this object is alive. It ends
    // with the function, and the group keeps the three files until it is committed or destroyed.
    const ScopedWriteGroup staging(group);
    // The third argument is the text the writer read earlier, and the write is refused when the
    // file no longer holds it. B.txt is new and passes none.
    writeFileAtomically(dir / "out" / "A.h", "new A", std::string_view("old A"));
    writeFileAtomically(dir / "out" / "B.txt", "new B");
    writeFileAtomically(dir / "in" / "C.bas", "new C, longer than before", std::string_view("old C"));
  }
  Files now() const {
    Files all;
    // Whole folders are collected, not just the expected names, so a leftover temporary file or
    // journal makes the comparison fail.
    for (const char* folder : {"out", "in", "links"})
      for (const auto& [name, bytes] : filesOf(dir / folder)) all[std::string(folder) + "/" + name] = bytes;
    return all;
  }
};

const Files kOld = {{"out/A.h", "old A"}, {"in/C.bas", "old C"}, {"links/C.bas", "old C"}};
const Files kNew = {{"out/A.h", "new A"},
                    {"out/B.txt", "new B"},
                    {"in/C.bas", "new C, longer than before"},
                    {"links/C.bas", "new C, longer than before"}};

TEST(WriteGroup, WritesNothingBeforeCommitAndEverythingAtIt) {
  Fixture f;
  WriteGroup group;
  f.stage(group);
  EXPECT_EQ(slurp(f.dir / "out" / "A.h"), "old A");
  EXPECT_FALSE(fs::exists(f.dir / "out" / "B.txt"));
  EXPECT_EQ(slurp(f.dir / "in" / "C.bas"), "old C");
  group.commit();
  EXPECT_EQ(f.now(), kNew);
  // Equal bytes would not prove this: two separate files could hold the same text.
  EXPECT_TRUE(fs::equivalent(f.dir / "in" / "C.bas", f.dir / "links" / "C.bas")) << "written in place";
}

TEST(WriteGroup, AGroupNeverCommittedLeavesNothing) {
  Fixture f;
  {
    // The inner scope destroys the group uncommitted before the folders are looked at.
    WriteGroup group;
    f.stage(group);
  }
  EXPECT_EQ(f.now(), kOld);
}

TEST(WriteGroup, AFailureAtAnyFileOfTheCommitPutsBackEveryFile) {
  for (const WriteStep step : {WriteStep::Rename, WriteStep::Replace}) {
    for (const char* failing : {"A.h", "B.txt", "C.bas"}) {
      SCOPED_TRACE(std::string(failing) + (step == WriteStep::Rename ? " at rename" : " at replace"));
      Fixture f;
      WriteGroup group;
      f.stage(group);
      // Installed after staging, so the fault can strike only inside commit. A nonzero return
      // stands for the system's error at that step, here ENOSPC, which reaches the caller as
      // err::kDiskFull; 0 lets the step go on.
      const ScopedWriteFault fault(
          [&](WriteStep s, const fs::path& target) { return s == step && target.filename() == failing ? ENOSPC : 0; });
      try {
        group.commit();
        ADD_FAILURE() << "the failure was not raised";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::kDiskFull);
        EXPECT_NE(e.Description().find(failing), std::string::npos) << e.Description();
      }
      EXPECT_EQ(f.now(), kOld) << "also: no temporary file or journal stays";
    }
  }
}

TEST(WriteGroup, AFileChangedSinceItWasReadStopsTheGroupBeforeAnythingIsPlaced) {
  Fixture f;
  WriteGroup group;
  f.stage(group);
  // C.bas was staged against "old C", so commit finds another text. A.h and B.txt have no conflict
  // of their own but must stay unplaced too, and the editor's text must survive.
  writeFixture(f.dir / "in" / "C.bas", "an editor's C");
  EXPECT_THROW(group.commit(), FileChangedError);
  Files expected = kOld;
  expected["in/C.bas"] = expected["links/C.bas"] = "an editor's C";
  EXPECT_EQ(f.now(), expected);
}

TEST(WriteGroup, AFileWrittenTwiceTakesItsLastBytes) {
  TempDir dir;
  writeFixture(dir / "M.bas", "on disk");
  WriteGroup group;
  {
    const ScopedWriteGroup staging(group);
    writeFileAtomically(dir / "M.bas", "first", std::string_view("on disk"));
    // What this writer read is what the group staged for it.
    writeFileAtomically(dir / "M.bas", "second", std::string_view("first"));
    // The staged text is now "second", so the text on disk no longer counts as what this writer
    // read. The refused write leaves "second" staged, as the commit below shows.
    EXPECT_THROW(writeFileAtomically(dir / "M.bas", "third", std::string_view("on disk")), FileChangedError);
  }
  group.commit();
  EXPECT_EQ(filesOf(dir.path()), (Files{{"M.bas", "second"}}));
}

}  // namespace
}  // namespace kelmora::core
