// A folder's walk leaves out what --exclude and .kelmoraignore match.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// x stands at the margin inside a Sub, where the formatter would indent it, so a file with this
// text counts as one that would change.
const std::string kFlat = "Sub A()\r\nx\r\nEnd Sub\r\n";

// Every file needs formatting, so --check names each file the walk takes.
const std::vector<std::string> kTree = {
    "Repo/App/Main.bas",           "Repo/App/Keep.cls",         "Repo/App/Other.cls",
    "Repo/App/Backups/Main.bas",   "Repo/App/New Folder/M.bas", "Repo/App/lib/GeneratedMap.bas",
    "Repo/App/lib/deep/tmp/T.bas", "Repo/App/lib/Old.bas",
};

// Each case builds the same tree in a new folder and checks it twice: with -q for the exit code
// and the silence, then without it for the names. A file wrongly left out or taken shows up as a
// missing or extra line.
TEST(Exclusions, TheWalkLeavesOutWhatExcludeAndTheIgnoreFileMatch) {
  const struct {
    const char* what;
    Args args;
    // Patterns count from the folder that holds the file: /lib/GeneratedMap.bas in Repo would mean
    // Repo/lib, so the file in Repo/App/lib stays in the walk. Where Repo and Repo/App both have
    // an ignore file, the *.bas of the outer one has no effect.
    std::map<std::string, std::string> ignoreFiles;  // folder -> .kelmoraignore
    // Capitals sort before small letters, and files mix with folders: lib/Old.bas comes before
    // lib/deep/tmp/T.bas, and both come after Other.cls.
    std::vector<std::string> checked;                // below Repo/App, in the walk's order
  } cases[] = {
      {"nothing left out",
       {},
       {},
       {"Backups/Main.bas", "Keep.cls", "Main.bas", "New Folder/M.bas", "Other.cls", "lib/GeneratedMap.bas",
        "lib/Old.bas", "lib/deep/tmp/T.bas"}},
      {"--exclude, repeated, with ** for any depth",
       {"--exclude", "Backups", "--exclude=**/Generated*.bas", "--exclude", "lib/**/tmp"},
       {},
       {"Keep.cls", "Main.bas", "New Folder/M.bas", "Other.cls", "lib/Old.bas"}},
      {"--exclude is on the whole path from the folder given: * stays in one folder",
       {"--exclude", "*.bas"},
       {},
       {"Backups/Main.bas", "Keep.cls", "New Folder/M.bas", "Other.cls", "lib/GeneratedMap.bas", "lib/Old.bas",
        "lib/deep/tmp/T.bas"}},
      {"an ignore file in the folder: folders, globs, ! and comments",
       {},
       {{"Repo/App", "# old copies\nBackups/\nNew Folder/\n*.cls\n!Keep.cls\n\ntmp/\n"}},
       {"Keep.cls", "Main.bas", "lib/GeneratedMap.bas", "lib/Old.bas"}},
      {"an ignore file above the folder, anchored at its own folder",
       {},
       {{"Repo", "/App/lib/Old.bas\n/lib/GeneratedMap.bas\n**/Backups/**\n"}},
       {"Keep.cls", "Main.bas", "New Folder/M.bas", "Other.cls", "lib/GeneratedMap.bas", "lib/deep/tmp/T.bas"}},
      {"the nearest ignore file wins",
       {},
       {{"Repo", "*.bas\n"}, {"Repo/App", "*.cls\n"}},
       {"Backups/Main.bas", "Main.bas", "New Folder/M.bas", "lib/GeneratedMap.bas", "lib/Old.bas",
        "lib/deep/tmp/T.bas"}},
      {"a folder's name alone, and a file rule that is no folder rule",
       {},
       {{"Repo/App", "lib\nMain.bas/\n"}},
       {"Backups/Main.bas", "Keep.cls", "Main.bas", "New Folder/M.bas", "Other.cls"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& file : kTree) {
      fs::create_directories((dir / file).parent_path());
      writeFixture(dir / file, kFlat);
    }
    for (const auto& [folder, rules] : c.ignoreFiles) writeFixture(dir / folder / ".kelmoraignore", rules);
    // -q must stay the third entry, since the second run below takes it out by its position.
    Args args = {"format", "--check", "-q"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("Repo/App");
    const KelmoraRun run = runKelmora(dir, args);
    std::string expected;
    // The folder as it was given, what was found below it as the system spells it.
    for (const std::string& file : c.checked) expected += "Repo/App" + withPlatformSeparators("/" + file) + "\n";
    // One file that would change is enough for exit code 1; a case whose walk takes no file would
    // have to give 0.
    EXPECT_EQ(run.exitCode, c.checked.empty() ? 0 : 1) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "") << "quiet";
    // Only the names are compared here, because a check of several files without -q also writes a
    // summary line to standard error.
    const KelmoraRun listed = runKelmora(dir, [&] {
      Args a = args;
      a.erase(a.begin() + 2);  // without -q
      return a;
    }());
    EXPECT_EQ(listed.out, expected);
  }
}

// Old.bas is matched twice, by --exclude and by the ignore file, and is still checked because it
// was named. The walk of the same folder then finds nothing, which is a notice on standard error
// and not a failure.
TEST(Exclusions, AFileNamedOnTheCommandLineIsFormattedAllTheSame) {
  TempDir dir;
  writeFixture(dir / "Old.bas", kFlat);
  writeFixture(dir / ".kelmoraignore", "*.bas\n");
  const KelmoraRun named = runKelmora(dir, {"format", "--check", "--exclude", "*.bas", "Old.bas"});
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_EQ(named.out, "Old.bas\n");
  const KelmoraRun walked = runKelmora(dir, {"format", "--check", "."});
  EXPECT_EQ(walked.exitCode, 0);
  EXPECT_EQ(walked.err, "kelmora: no VB6 files found under .\n");
}

}  // namespace
}  // namespace kelmora::testing
