// `kelmora format` reads a project's .editorconfig: the nearest file wins,
// root = true ends the walk up, sections by glob, and the command line
// overrides what the files say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// One line for each removal option: an empty line, a line that is only a comment, and a statement
// with a trailing comment. The first line with its break is 7 + 2 = 9 bytes, which is what
// substr(0, 9) cuts off in the --no-config case.
const std::string kCode = "Sub A()\r\n\r\n' note\r\nx ' why\r\nEnd Sub\r\n";

// The tree's top says root = true, so no file above the scratch folder counts.
void writeTree(const TempDir& dir) {
  // indent_size = tab takes its width from tab_width, so files under Legacy are indented by 1. The
  // ** crosses folders and so reaches Legacy/old/L.bas. The [*] section still applies there, so
  // empty lines go too.
  writeFixture(dir / "Repo/.editorconfig",
               "root = true\n\n[*]\nindent_size = 4\nkelmora_remove_empty_lines = true\n\n"
               "[Legacy/**.bas]\ntab_width = 1\nindent_size = tab\n");
  // Without root = true the search goes on up to Repo. C.cls takes its indent of 3 from here and
  // the removal of empty lines from there; M.bas in the same folder does not match *.cls and keeps
  // the indent of 4.
  writeFixture(dir / "Repo/App/.editorconfig", "[*.cls]\nindent_size = 3\nkelmora_remove_comment_lines = true\n");
  // No indent is set here and the files above do not count, so O.bas falls back to the default of
  // 2 and its empty line stays, filled with the indent.
  writeFixture(dir / "Repo/Other/.editorconfig", "root = true\n[*]\nkelmora_remove_comment_lines = true\n");
  for (const char* file :
       {"Repo/M.bas", "Repo/App/M.bas", "Repo/App/C.cls", "Repo/Legacy/old/L.bas", "Repo/Other/O.bas"}) {
    fs::create_directories((dir / file).parent_path());
    writeFixture(dir / file, kCode);
  }
}

// For Repo/App/C.cls the empty line goes by Repo's setting, the comment line by App's, and x ' why
// is indented by 3. Its trailing comment stays because no file asks for its removal. With
// --tab-width 0 only the indent changes, to 0, and both removals stay in force.
TEST(FormatConfig, EachFileGetsTheSettingsThatApplyToIt) {
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"Repo/M.bas"}, "Sub A()\r\n    ' note\r\n    x ' why\r\nEnd Sub\r\n"},
      {{"Repo/App/M.bas"}, "Sub A()\r\n    ' note\r\n    x ' why\r\nEnd Sub\r\n"},
      {{"Repo/App/C.cls"}, "Sub A()\r\n   x ' why\r\nEnd Sub\r\n"},
      {{"Repo/Legacy/old/L.bas"}, "Sub A()\r\n ' note\r\n x ' why\r\nEnd Sub\r\n"},
      // root = true: the settings of the folders above do not count.
      {{"Repo/Other/O.bas"}, "Sub A()\r\n  \r\n  x ' why\r\nEnd Sub\r\n"},
      // The command line overrides the files.
      {{"--tab-width", "0", "Repo/App/C.cls"}, "Sub A()\r\nx ' why\r\nEnd Sub\r\n"},
      {{"--remove-comment-lines", "Repo/M.bas"}, "Sub A()\r\n    x ' why\r\nEnd Sub\r\n"},
      {{"--no-config", "Repo/App/C.cls"}, kCode.substr(0, 9) + "  \r\n  ' note\r\n  x ' why\r\nEnd Sub\r\n"},
  };
  TempDir dir;
  writeTree(dir);
  // One tree serves all the cases because format without -i prints its result; the run that writes
  // has to come after them.
  for (const auto& c : cases) {
    Args args = {"format"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KelmoraRun run = runKelmora(dir, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
  // Standard input is looked up under the name it is given.
  const KelmoraRun piped = runKelmora(dir, {"format", "--stdin-filename", "Repo/App/C.cls"}, kCode);
  // The text comes from the pipe and the name only selects the settings, so the result is the one
  // for the file itself.
  EXPECT_EQ(piped.out, "Sub A()\r\n   x ' why\r\nEnd Sub\r\n");
  const KelmoraRun unnamed = runKelmora(dir, {"format"}, kCode);
  // Nothing is removed and the indent is 2, as with --no-config. The scratch folder has no
  // .editorconfig of its own; the first one is in Repo.
  EXPECT_EQ(unnamed.out, "Sub A()\r\n  \r\n  ' note\r\n  x ' why\r\nEnd Sub\r\n");
  // A folder's files each get their own.
  EXPECT_EQ(runKelmora(dir, {"format", "-i", "-q", "Repo"}).exitCode, 0);
  // The expected text is the one printed for the same file above, so writing in place and printing
  // must agree.
  EXPECT_EQ(slurp(dir / "Repo/App/C.cls"), "Sub A()\r\n   x ' why\r\nEnd Sub\r\n");
  EXPECT_EQ(slurp(dir / "Repo/Legacy/old/L.bas"), "Sub A()\r\n ' note\r\n x ' why\r\nEnd Sub\r\n");
}

// The layout options are keys of the same table: a file sets them, and the
// command line's flags override the file.
TEST(FormatConfig, LayoutOptionsComeFromTheFilesAndTheFlagsOverrideThem) {
  // There is no indent at all in the input, so each column in the two expected texts is the
  // formatter's choice. With no, Case stands level with Select at 2 and its body at 4; with yes
  // they stand at 4 and 6.
  const std::string select = "Sub A()\r\nSelect Case x\r\nCase 1\r\ny = 1\r\nEnd Select\r\nEnd Sub\r\n";
  const std::string caseAtSelect = "Sub A()\r\n  Select Case x\r\n  Case 1\r\n    y = 1\r\n  End Select\r\nEnd Sub\r\n";
  // The --no-config case expects this text too, so yes is the default of the option.
  const std::string caseIndented =
      "Sub A()\r\n  Select Case x\r\n    Case 1\r\n      y = 1\r\n  End Select\r\nEnd Sub\r\n";
  TempDir dir;
  writeFixture(dir / "Repo/.editorconfig", "root = true\n[*.bas]\nkelmora_indent_case = no\n");
  writeFixture(dir / "Repo/M.bas", select);
  const struct {
    Args args;
    std::string out;
  } cases[] = {
      {{"Repo/M.bas"}, caseAtSelect},
      {{"--indent-case=yes", "Repo/M.bas"}, caseIndented},
      {{"--indent-case", "yes", "Repo/M.bas"}, caseIndented},
      {{"--no-config", "Repo/M.bas"}, caseIndented},
  };
  for (const auto& c : cases) {
    Args args = {"format"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KelmoraRun run = runKelmora(dir, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args.front();
  }
  // A wrong value on the command line ends the run with exit code 2. In a file it is passed over
  // and the run goes on, as the --print-config test shows.
  const KelmoraRun refused = runKelmora(dir, {"format", "--indent-case=maybe", "Repo/M.bas"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("--indent-case takes yes|no, not 'maybe'"), std::string::npos) << refused.err;
}

TEST(FormatConfig, PrintConfigShowsWhatAppliesAndFromWhere) {
  TempDir dir;
  writeTree(dir);
  // Replaces the file that writeTree put there. The value yes is wrong for
  // kelmora_remove_comment_lines, which takes true or false, but no is right for
  // kelmora_indent_case, which takes yes or no.
  writeFixture(dir / "Repo/App/.editorconfig",
               "[*.cls]\nindent_size = 3\nkelmora_remove_comment_lines = yes\nkelmora_indent_case = no\n");
  // The output names each settings file by its path with the scratch folder in front, which
  // differs from run to run, so the expected text is built from these two strings.
  const std::string top = (dir / "Repo/.editorconfig").string(), app = (dir / "Repo/App/.editorconfig").string();
  const KelmoraRun run = runKelmora(
      dir, {"format", "--print-config", "Repo/App/C.cls", "--remove-trailing-comments", "--continuation=indent"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "settings for Repo/App/C.cls:\n"
            "  " +
                app +
                ":2: indent_size = 3\n"
                "  " +
                top +
                ":5: kelmora_remove_empty_lines = true\n"
                "  " +
                app +
                ":3: kelmora_remove_comment_lines = yes (not taken: kelmora_remove_comment_lines "
                "takes true or false)\n"
                "  " +
                app +
                ":4: kelmora_indent_case = no\n"
                "  command line: kelmora_remove_trailing_comments = true\n"
                "  command line: kelmora_continuation = indent\n"
                "options:\n"
                "  indent_style = space\n"
                "  tab_width = 3\n"
                "  indent_size = 3\n"
                "  kelmora_remove_empty_lines = true\n"
                "  kelmora_remove_comment_lines = false\n"
                "  kelmora_remove_trailing_comments = true\n"
                "  kelmora_indent_case = no\n"
                "  kelmora_directives = indent\n"
                "  kelmora_max_blank_lines = unset\n"
                "  kelmora_off_regions = no\n"
                "  kelmora_comment_column = unset\n"
                "  kelmora_continuation = indent\n");
  const KelmoraRun none = runKelmora(dir, {"format", "--no-config", "--print-config", "Repo/M.bas"});
  // Only the beginning is compared, so the list of defaults that follows can grow without a change
  // here.
  EXPECT_TRUE(none.out.starts_with("settings for Repo/M.bas:\n  (none: every option as its default)\noptions:\n"))
      << none.out;
}

}  // namespace
}  // namespace kelmora::testing
