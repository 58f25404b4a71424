/*
 * Drives the kelmora command through its arguments and standard input and checks the exit code,
 * both output streams and the bytes left on disk. Most tests are tables whose rows run one by one,
 * and several run each row both printed and with -i, so that the two ways must agree.
 * expectFormats serves the tables of formatting results and feeds each result back in to show that
 * it is stable. Exit code 0 means done, 1 that --check found a file that would change, and 2 that
 * an argument or a file was refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

using Args = std::vector<std::string>;

// Counts what lies directly in the folder, so a leftover temporary file raises the number whatever
// its name.
auto entriesIn(const std::filesystem::path& dir) { return std::distance(std::filesystem::directory_iterator(dir), {}); }

// Formats `input` from standard input and expects `out`; the result,
// formatted again with the same options, stays as it is.
void expectFormats(const Args& tabWidth, const Args& removals, const std::string& input, const std::string& out) {
  // The input goes in through standard input, so no file name or kind plays a part and the output
  // has CR LF throughout. The second run must use the same options, since another tab width would
  // rightly change the text again.
  TempDir dir;
  Args args = {"format"};
  args.insert(args.end(), tabWidth.begin(), tabWidth.end());
  args.insert(args.end(), removals.begin(), removals.end());
  const KelmoraRun run = runKelmora(dir, args, input);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, out) << input;
  const KelmoraRun again = runKelmora(dir, args, run.out);
  EXPECT_EQ(again.out, run.out) << "formatting the result again changed it";
}

TEST(FormatCommand, WritesCrLfLinesToStandardOutput) {
  // The first row ends its lines with LF, CR and CR LF in turn and lacks a last break; all come
  // out as CR LF. Without removal an empty line is filled up to the indent, four spaces at width
  // 4. Bytes above 7F pass through unchanged. The e after \xDF is written \x65 because a plain e
  // would be read as one more digit of the escape.
  const struct {
    Args tabWidth, removals;
    std::string in, out;
  } cases[] = {
      {{},
       {},
       "Sub A()\nx = 1\rIf a Then\r\n\ty\r\n    End If\nEnd Sub",
       "Sub A()\r\n  x = 1\r\n  If a Then\r\n    y\r\n  End If\r\nEnd Sub\r\n"},
      {{"--tab-width", "4"}, {}, "Sub A()\r\n\r\nx\r\nEnd Sub\r\n", "Sub A()\r\n    \r\n    x\r\nEnd Sub\r\n"},
      {{"--tab-width=0"}, {}, "Sub A()\r\n  x\r\nEnd Sub\r\n", "Sub A()\r\nx\r\nEnd Sub\r\n"},
      {{},
       {"--remove-empty-lines", "--remove-comment-lines", "--remove-trailing-comments"},
       "' Heading 'x'\r\nOption Explicit\r\n\r\n' c\r\nSub A() ' s\r\nx = 1 ' a\r\nEnd Sub\r\n",
       "Option Explicit\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n"},
      {{}, {"--remove-empty-lines"}, " \t \r\n\r\nx\r\n", "x\r\n"},
      {{},
       {},
       "Sub A()\r\nMsgBox \"Gr\xFC\xDF\x65\" ' \xE9t\xE9\r\nEnd Sub\r\n",
       "Sub A()\r\n  MsgBox \"Gr\xFC\xDF\x65\" ' \xE9t\xE9\r\nEnd Sub\r\n"},
      // A byte order mark before the first line stays, and the line is read past it.
      {{},
       {"--remove-empty-lines"},
       "\xEF\xBB\xBFSub A()\r\n\r\nx = 1\r\nEnd Sub\r\n",
       "\xEF\xBB\xBFSub A()\r\n  x = 1\r\nEnd Sub\r\n"},
      // Zero lines, and every line removed, format to nothing.
      {{}, {}, "", ""},
      {{}, {"--remove-empty-lines"}, "\r\n  \r\n", ""},
  };
  for (const auto& c : cases) expectFormats(c.tabWidth, c.removals, c.in, c.out);
}

// Each layout flag reaches the engine, in either spelling of its value.
TEST(FormatCommand, LayoutFlags) {
  // --comment-column counts from 1: x = 1 takes five characters and six spaces follow, so the
  // comment starts in column 12. With align, b goes below a, behind the eight characters of x =
  // Foo(. With --max-blank-lines=1 three blank lines shrink to one, which comes out empty and not
  // filled up to the indent. --lines may be repeated, and the line y between the two ranges keeps
  // its single space.
  const struct {
    Args flags;
    std::string in, out;
  } cases[] = {
      {{"--indent-case=no"},
       "Select Case a\nCase 1\nx\nEnd Select\n",
       "Select Case a\r\nCase 1\r\n  x\r\nEnd Select\r\n"},
      {{"--indent-case", "yes"}, "Select Case a\nCase 1\nEnd Select\n", "Select Case a\r\n  Case 1\r\nEnd Select\r\n"},
      {{"--directives=column1"},
       "Sub A()\n#If X Then\nx\n#End If\nEnd Sub\n",
       "Sub A()\r\n#If X Then\r\n  x\r\n#End If\r\nEnd Sub\r\n"},
      {{"--max-blank-lines=1"}, "Sub A()\nx\n\n \n\ny\nEnd Sub\n", "Sub A()\r\n  x\r\n\r\n  y\r\nEnd Sub\r\n"},
      {{"--off-regions=yes"},
       "Sub A()\n' kelmora: off\n x\n' kelmora: on\ny\nEnd Sub\n",
       "Sub A()\r\n  ' kelmora: off\r\n x\r\n  ' kelmora: on\r\n  y\r\nEnd Sub\r\n"},
      {{"--comment-column", "12"}, "x = 1 ' a\n", "x = 1      ' a\r\n"},
      {{"--continuation=indent"}, "Sub A()\nFoo a, _\nb\nEnd Sub\n", "Sub A()\r\n  Foo a, _\r\n    b\r\nEnd Sub\r\n"},
      {{"--continuation=align"}, "x = Foo(a, _\nb)\n", "x = Foo(a, _\r\n        b)\r\n"},
      {{"--lines=2:2", "--lines", "4:4"}, "Sub A()\nx\n y\nz\nEnd Sub\n", "Sub A()\r\n  x\r\n y\r\n  z\r\nEnd Sub\r\n"},
  };
  // No tab width is passed, so these rows also rest on the default of two spaces.
  for (const auto& c : cases) expectFormats({}, c.flags, c.in, c.out);
}

TEST(FormatCommand, FormatsFilesInTurn) {
  TempDir dir;
  writeFixture(dir / "a.bas", "Sub A()\r\nx\r\nEnd Sub\r\n");
  writeFixture(dir / "b.txt", "With Me\nEnd With");
  writeFixture(dir / "c.bas", "With Me\nEnd With");
  // The dash stands for standard input at its place among the files, so the For loop comes out
  // between a.bas and b.txt. The file b.txt is no component file and is given together with
  // --as-code.
  const KelmoraRun run =
      runKelmora(dir, {"format", "--as-code", "a.bas", "-", "b.txt", "c.bas"}, "For i = 1 To 2\nNext");
  EXPECT_EQ(run.exitCode, 0);
  // Code files of another kind are code throughout, with CR LF; a component
  // file keeps its own line breaks, even a missing last one.
  EXPECT_EQ(run.out,
            "Sub A()\r\n  x\r\nEnd Sub\r\nFor i = 1 To 2\r\nNext\r\nWith Me\r\nEnd With\r\n"
            "With Me\nEnd With");
}

TEST(FormatCommand, ReportsErrorsWithFileAndLineAndWritesNothing) {
  // Line numbers start at 1 and count the lines as they were read. In the second row End If is the
  // fourth line of the input, though it would be the second once the two blank lines are gone. One
  // line can also give two entries, as End Select does in the last row.
  const struct {
    Args args;
    std::string in, err;
  } cases[] = {
      {{"f.bas"}, "End Sub\r\nx\r\n", "f.bas:1: error: Tab On Line: 1\n"},
      // The entry names the module's line too, whatever lines the options removed.
      {{"--remove-empty-lines", "f.bas"},
       "\r\n\r\nx\r\nEnd If\r\nLoop\r\n",
       "f.bas:4: error: Tab On Line: 4\nf.bas:5: error: Tab On Line: 5\n"},
      {{"--remove-comment-lines", "f.bas"}, "' a\r\nRem b\r\nx\r\nEnd If\r\n", "f.bas:4: error: Tab On Line: 4\n"},
      {{"-"},
       "Case 1\r\nEnd If\r\nEnd Select\r\n",
       "<stdin>:3: error: Tab On Line: 3\n<stdin>:3: error: Error On Line: 3\n"},
  };
  for (const auto& c : cases) {
    for (const bool inPlace : {false, true}) {
      // Standard input cannot be written back, so -i with a dash is refused with another message,
      // which RefusesBadArguments covers.
      if (inPlace && c.args.back() == "-") continue;
      TempDir dir;
      // The file is written even for the row that reads standard input; there it only has to stay
      // untouched.
      writeFixture(dir / "f.bas", c.in);
      Args args = {"format"};
      if (inPlace) args.push_back("-i");
      args.insert(args.end(), c.args.begin(), c.args.end());
      const KelmoraRun run = runKelmora(dir, args, c.in);
      EXPECT_EQ(run.exitCode, 2);
      // Nothing is printed on an error, not even the lines before the bad one, and with -i the
      // file keeps its bytes.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(slurp(dir / "f.bas"), c.in);
    }
  }
}

// --lines counts the lines of the file, its header too, printed or written
// in place; a range wholly in the header formats no code.
TEST(FormatCommand, LineRangesCountTheLinesOfTheFile) {
  const std::string module = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\n y\r\nEnd Sub\r\n";
  const struct {
    Args ranges;
    std::string out;
  } cases[] = {
      {{"--lines=3:3"}, "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\n y\r\nEnd Sub\r\n"},
      {{"--lines=1:1"}, module},
      {{"--lines=1:1", "--lines=4:9"}, "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\n  y\r\nEnd Sub\r\n"},
  };
  for (const auto& c : cases) {
    for (const bool inPlace : {false, true}) {
      TempDir dir;
      writeFixture(dir / "m.bas", module);
      Args args = {"format"};
      if (inPlace) args.push_back("-i");
      args.insert(args.end(), c.ranges.begin(), c.ranges.end());
      args.push_back("m.bas");
      const KelmoraRun run = runKelmora(dir, args);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      // One expected text serves both ways, read from the file after -i and from standard output
      // otherwise.
      EXPECT_EQ(inPlace ? slurp(dir / "m.bas") : run.out, c.out) << c.ranges.back() << " in place " << inPlace;
    }
  }
}

// Both kinds of file go through the same run: m.bas keeps its LF breaks as a component file, while
// t.txt, taken as code, gets CR LF.
TEST(FormatCommand, InPlaceReplacesTheFileAtomically) {
  TempDir dir;
  writeFixture(dir / "m.bas", "Sub A()\nx\nEnd Sub\n");
  writeFixture(dir / "t.txt", "Sub A()\nx\nEnd Sub\n");
  // The marks are set before the run because the replacement must carry them over to the new
  // content.
  markKeptAttributes(dir / "m.bas");
  const KelmoraRun run = runKelmora(dir, {"format", "-i", "--as-code", "--tab-width", "3", "m.bas", "t.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(slurp(dir / "m.bas"), "Sub A()\n   x\nEnd Sub\n");
  EXPECT_EQ(slurp(dir / "t.txt"), "Sub A()\r\n   x\r\nEnd Sub\r\n");
  EXPECT_TRUE(hasKeptAttributes(dir / "m.bas"));
  EXPECT_EQ(entriesIn(dir.path()), 2) << "a temporary file was left behind";
}

// lf.bas and lf.txt hold the same bytes, yet only lf.txt is named: a component file keeps its LF
// breaks, so nothing in lf.bas would change. Names come in the order of the arguments, and the
// runs on a single file print no summary.
TEST(FormatCommand, CheckNamesTheFilesThatWouldChange) {
  TempDir dir;
  writeFixture(dir / "good.bas", "Sub A()\r\n  x\r\nEnd Sub\r\n");
  writeFixture(dir / "flat.bas", "Sub A()\r\nx\r\nEnd Sub\r\n");
  writeFixture(dir / "lf.bas", "Sub A()\n  x\nEnd Sub\n");
  writeFixture(dir / "lf.txt", "Sub A()\n  x\nEnd Sub\n");
  const struct {
    Args files;
    int exitCode;
    std::string out, err;
  } cases[] = {
      {{"good.bas"}, 0, "", ""},
      {{"flat.bas"}, 1, "flat.bas\n", ""},
      {{"good.bas", "lf.bas", "lf.txt", "flat.bas"},
       1,
       "lf.txt\nflat.bas\n",
       "kelmora: 4 files checked, 2 would change, 0 errors\n"},
  };
  for (const auto& c : cases) {
    Args args = {"format", "--check", "--as-code"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const KelmoraRun run = runKelmora(dir, args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // A check must not write, even for a file that it names.
  EXPECT_EQ(slurp(dir / "flat.bas"), "Sub A()\r\nx\r\nEnd Sub\r\n");
  // Without a file name the check reads standard input and names it in the same way as the error
  // messages do.
  EXPECT_EQ(runKelmora(dir, {"format", "--check"}, "Sub A()\r\nx\r\nEnd Sub\r\n").out, "<stdin>\n");
}

TEST(FormatCommand, RefusesBadArguments) {
  // Each message is a part of what is expected on standard error. The numbers sit just outside
  // their ranges, such as 11 where 10 is the most and 0 for a column that starts at 1. Words are
  // compared with their case, so Column1 is refused. An empty value after = counts as a wrong
  // value, while a flag at the end of the line lacks one.
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{"--tab-width", "11"}, "--tab-width must be a whole number from 0 to 10, not '11'"},
      {{"--tab-width=-1"}, "not '-1'"},
      {{"--tab-width", "2x"}, "not '2x'"},
      {{"--tab-width="}, "not ''"},
      {{"--tab-width"}, "--tab-width needs a value"},
      {{"--tabs"}, "unknown option '--tabs'"},
      {{"--indent-case=maybe"}, "--indent-case takes yes|no, not 'maybe'"},
      {{"--directives=Column1"}, "--directives takes indent|column1, not 'Column1'"},
      {{"--max-blank-lines=-1"}, "--max-blank-lines takes N, not '-1'"},
      {{"--comment-column=0"}, "--comment-column takes N, not '0'"},
      {{"--comment-column=1024"}, "not '1024'"},
      {{"--continuation=hang"}, "--continuation takes keep|indent|align, not 'hang'"},
      {{"--lines=5:4"}, "--lines takes A:B, not '5:4'"},
      {{"--lines=0:4"}, "not '0:4'"},
      {{"--lines=3"}, "not '3'"},
      {{"--lines"}, "--lines needs a value"},
      {{"--off-regions="}, "--off-regions takes yes|no, not ''"},
      {{"--check", "-i", "a.bas"}, "--check and -i exclude each other"},
      {{"-i"}, "-i needs at least one FILE"},
      {{"-i", "-"}, "-i cannot write standard input back"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Args args = {"format"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Text is supplied on standard input so that an option accepted by mistake would show up as
    // printed output.
    const KelmoraRun run = runKelmora(dir, args, "x\r\n");
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// A file that cannot be loaded, or fails while it is formatted, is reported
// and left as it was; the other files are formatted all the same.
TEST(FormatCommand, RefusesInputThatIsNoModule) {
  // Each bad file is given before a good one, so the run has to get past the failure to reach
  // ok.bas. The exit code is 2 all the same.
  TempDir dir;
  // Not "nul.bas": on Windows that name is the null device.
  writeFixture(dir / "binary.bas", std::string("Sub A()\r\nx\0y\r\n", 14));
  // The length is passed because the text holds a NUL, at which a plain C string would end. The 14
  // bytes are 9 for the first line, then x, NUL, y and the last line break.
  writeFixture(dir / "binary.txt", std::string("Sub A()\r\nx\0y\r\n", 14));
  // A name that the description holds must not be taken for the description naming it.
  writeFixture(dir / "module", std::string("Sub A()\r\nx\0y\r\n", 14));
  // The 4000 loops are never closed, so each goes one level deeper. At width 10 the last would
  // need 3999 times 10, or 39,990 spaces, beyond the 32,767 that a VB Integer holds; at width 2 it
  // would be under 8000.
  writeFixture(dir / "deep.bas", [] {
    std::string s;
    for (int i = 0; i < 4000; ++i) s += "For i = 1 To 2\r\n";
    return s;
  }());
  const struct {
    std::string file;
    std::string tabWidth;
    std::string message;
  } cases[] = {
      {"missing.bas", "2", "missing.bas: error: No such file or directory\n"},
      {"missing.txt", "2", "missing.txt: error: No such file or directory\n"},
      {"binary.bas", "2", "binary.bas:2: error: NUL byte: a binary file, not a text file\n"},
      {"binary.txt", "2", "binary.txt: error: contains NUL bytes, not a code module\n"},
      {"module", "2", "module: error: contains NUL bytes, not a code module\n"},
      {"deep.bas", "10", "deep.bas: error: Overflow (run-time error 6)\n"},
  };
  for (const auto& c : cases) {
    // For the missing files both reads find no file, so the comparison below holds there too.
    const std::string before = slurp(dir / c.file);
    const std::string ok = "Sub A()\n" + std::string(std::stoul(c.tabWidth), ' ') + "x\nEnd Sub\n";
    for (const bool inPlace : {false, true}) {
      // Written anew for each pass, because the pass with -i leaves it formatted.
      writeFixture(dir / "ok.bas", "Sub A()\nx\nEnd Sub\n");
      Args args = {"format", "--as-code", "--tab-width", c.tabWidth};
      if (inPlace) args.push_back("-i");
      args.push_back(c.file);
      args.push_back("ok.bas");
      const KelmoraRun run = runKelmora(dir, args);
      EXPECT_EQ(run.exitCode, 2) << c.file;
      // Only the start is compared, which leaves room for further lines such as a summary.
      EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
      EXPECT_EQ(slurp(dir / c.file), before);
      if (!inPlace) {
        EXPECT_EQ(run.out, ok) << c.file;
        continue;
      }
      EXPECT_EQ(slurp(dir / "ok.bas"), ok) << "the other file is formatted all the same";
    }
  }
  // A failed run with -i must not create the file that it could not find.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.bas"));
}

// A successful call answers on standard output and a refused one on standard error, and the other
// stream must stay empty.
TEST(Kelmora, HelpVersionAndUnknownCommands) {
  TempDir dir;
  const struct {
    Args args;
    int exitCode;
    std::string out, err;  // expected to be contained
  } cases[] = {
      {{"--version"}, 0, "kelmora 1.0.7\n", ""},
      {{"--help"}, 0, "Commands:\n  format", ""},
      {{"format", "--help"}, 0, "Usage: kelmora format [OPTIONS] [FILE...]", ""},
      {{}, 2, "", "Usage: kelmora COMMAND"},
      {{"indent"}, 2, "", "kelmora: unknown command 'indent'"},
  };
  for (const auto& c : cases) {
    const KelmoraRun run = runKelmora(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // An empty expected text is found in any output, so for such a row this line proves nothing
    // and the check of the silent stream below does the work.
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(c.exitCode == 0 ? run.err : run.out, "");
  }
}

// Here the program meets a whole module and not a few lines made for one rule. The sample is
// printed without -i, so the file in the source folder stays as it is.
TEST(Kelmora, FormatsTheBundledSample) {
  TempDir dir;
  const char* sourceDir = std::getenv("KELMORA_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr) << "run through ctest";
  const auto sample = std::filesystem::path(sourceDir) / "samples/module/Inventory.bas";
  const std::string original = slurp(sample);
  ASSERT_NE(original, "<missing>");
  // The first LF must come directly after the first CR. A bare LF earlier on, or a file with no
  // line break at all, makes the two sides differ.
  EXPECT_EQ(original.find('\n'), original.find("\r\n") + 1) << "CR LF line ends";
  const KelmoraRun run = runKelmora(dir, {"format", sample.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out, original) << "the sample is meant to be badly indented";
  // Case sits one level inside its Select Case and its body one further, at four and six spaces
  // with the default width. A line label goes to the margin instead, as the next check shows.
  EXPECT_NE(run.out.find("\r\n    Case slEmpty\r\n      LevelName = \"empty\"\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("\r\nErrHandler:\r\n"), std::string::npos);
  // The printed text goes back in through standard input and must come out the same, while the
  // untouched sample still fails a check.
  EXPECT_EQ(runKelmora(dir, {"format"}, run.out).out, run.out);
  EXPECT_EQ(runKelmora(dir, {"format", "--check", sample.string()}).exitCode, 1);
}

}  // namespace
}  // namespace kelmora::testing
