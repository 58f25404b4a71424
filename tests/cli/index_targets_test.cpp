// kelmora index refuses one file named by two options, however each is spelt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

TEST(IndexTargets, OneNewFileNamedByTwoOptionsIsRefused) {
  struct Case {
    std::vector<std::string> targets;
    std::string said;
    bool link = false;  // Z.cfg is a link to Y.h, which does not exist yet
  };
  std::vector<Case> cases = {
      {{"--header", "X.h", "--config", "./X.h"}, "--header and --config name the same file ./X.h"},
      {{"--header", "H.h", "--config", "C.hcnf", "--text", "T.txt", "--report", "./T.txt"},
       "--text and --report name the same file ./T.txt"},
      {{"--header", "H.h", "--config", "out/../H.h"}, "--header and --config name the same file out/../H.h"},
  };
#if !defined(_WIN32)
  cases.push_back({{"--header", "Y.h", "--config", "Z.cfg"}, "--header and --config name the same file Z.cfg", true});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    indexer::testing::writeFixtureProject(dir.path());
    fs::create_directories(dir / "out");
    if (c.link) fs::create_symlink("Y.h", dir / "Z.cfg");
    const auto before = filesOf(dir.path());
    std::vector<std::string> args = {"index", "IdxDemo.vbp"};
    args.insert(args.end(), c.targets.begin(), c.targets.end());
    const KelmoraRun run = runKelmora(dir, args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;  // paths as they were given
    EXPECT_EQ(filesOf(dir.path()), before) << "nothing is written";
    if (c.link) {
      EXPECT_TRUE(fs::is_symlink(dir / "Z.cfg"));
    }
  }
}

// Each message names the project once: before a message of the run's own
// (even one that names a file whose name holds the project's), and not
// before one about the project file itself.
TEST(IndexTargets, EveryMessageNamesTheProjectOnce) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the first line of standard error begins so
  };
  const std::vector<Case> cases = {
      {{"index", "IdxDemo.vbp", "--header", "IdxDemo.vbp.h", "--config", "./IdxDemo.vbp.h"},
       "IdxDemo.vbp: error: --header and --config name the same file ./IdxDemo.vbp.h;"},
      {{"index", "IdxDemo.vbp", "--header", "IdxDemo.vbp", "--config", "a.hcnf"},
       "IdxDemo.vbp: error: IdxDemo.vbp (--header) is the project file.\n"},
      {{"index", "Missing.vbp", "--header", "a.h", "--config", "a.hcnf"},
       "Missing.vbp: error: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    indexer::testing::writeFixtureProject(dir.path());
    const auto before = filesOf(dir.path());
    const KelmoraRun run = runKelmora(dir, c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with(c.said)) << run.err;  // paths as they were given
    EXPECT_EQ(filesOf(dir.path()), before) << "nothing is written";
  }
}

}  // namespace
}  // namespace kelmora::testing
