// kelmora.exe on files deeper than MAX_PATH: named, found in a folder, or
// listed by a project.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/run_kelmora.h"
#include "tests/support/deep_folder_win32.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kUnformatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n";
// Windows' MAX_PATH is 260, and the first test asserts that the module's path really is longer.
constexpr size_t kPastMaxPath = 300;

// Names the file first by its absolute path, then by a relative one with forward slashes.
TEST(LongPaths, AFileIsFormattedWhereverItIsNamedFrom) {
  TempDir dir;
  const DeepFolder deep(dir.path(), kPastMaxPath);
  const fs::path file = deep.path() / L"M.bas";
  ASSERT_GT(file.native().size(), 260u);
  for (const std::string& argument : {file.string(), (deep.relative() / L"M.bas").generic_string()}) {
    SCOPED_TRACE(argument);
    // Written anew each round, since the round before left the file formatted and a run that did
    // nothing would pass.
    deep.write(file, kUnformatted);
    const KelmoraRun run = runKelmora(dir, {"format", "-i", argument});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(deep.read(file), kFormatted);
  }
}

TEST(LongPaths, AFolderIsWalkedToTheBottom) {
  TempDir dir;
  const DeepFolder deep(dir.path(), kPastMaxPath);
  deep.write(deep.path() / L"M.bas", kUnformatted);
  // Only the first folder of the chain is named, so the argument is short and the walk itself has
  // to build the long path.
  const std::string top = (*deep.relative().begin()).string();
  const KelmoraRun check = runKelmora(dir, {"format", "--check", top});
  // --check exits with 1 for a file that would change and leaves it alone, so the -i run below
  // still finds unformatted text.
  EXPECT_EQ(check.exitCode, 1) << check.err;
  EXPECT_EQ(check.out, (deep.relative() / L"M.bas").string() + "\n");
  const KelmoraRun run = runKelmora(dir, {"format", "-i", top});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(deep.read(deep.path() / L"M.bas"), kFormatted);
}

TEST(LongPaths, AProjectFindsItsMembersThere) {
  TempDir dir;
  const DeepFolder deep(dir.path(), kPastMaxPath);
  deep.write(deep.path() / L"M.bas", kUnformatted);
  // As a project file lists it: backslashes, and another letter case.
  writeFixture(dir / "Deep.vbp", "Type=Exe\r\nModule=M; " + (deep.relative() / L"m.BAS").string() + "\r\n");
  // The project's own path is short; the long one arises from its Module line.
  const KelmoraRun run = runKelmora(dir, {"format", "-i", "Deep.vbp"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(deep.read(deep.path() / L"M.bas"), kFormatted);
}

}  // namespace
}  // namespace kelmora::testing
