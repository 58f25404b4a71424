// `kelmora format` over VB6 component files, projects and folders: only the
// code section changes; descriptions, attributes and companion files stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/file_tree.h"
#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// `args` is a copy, so the caller's list stays as it was and can be used for several runs.
Args with(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The length is given because the bytes hold NULs, at which a plain literal would end. The CR LF
// and the lone CR would show any conversion of line breaks.
const std::string kFrx = std::string("lt\0\0\x01\r\n\x7F\xFF\r", 10);

const std::string kForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form Form1 \r\n"
    "   Caption         =   \"Main\"\r\n"
    "   Icon            =   \"Form1.frx\":0000\r\n"
    "   Begin VB.CommandButton cmdGo \r\n"
    "      Caption         =   \"Go\"\r\n"
    "      BeginProperty Font \r\n"
    "         Name            =   \"MS Sans Serif\"\r\n"
    "      EndProperty\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Form1\"\r\n"
    "Attribute VB_GlobalNameSpace = False\r\n";

// The indented MultiUse line lies outside the code, and its two blanks have to survive formatting.
const std::string kClass =
    "VERSION 1.0 CLASS\r\n"
    "BEGIN\r\n"
    "  MultiUse = -1  'True\r\n"
    "END\r\n"
    "Attribute VB_Name = \"Counter\"\r\n"
    "Attribute VB_Exposed = True\r\n";

// A project of a form with a binary companion, a class with member
// attributes, an LF-only module in a subfolder and a related document.
const Files kProject = {
    {"App/App.vbp",
     "Type=Exe\r\nForm=Form1.frm\r\nClass=Counter; Counter.cls\r\nModule=Tools; lib\\Tools.bas\r\n"
     "RelatedDoc=Notes.txt\r\nName=\"App\"\r\n"},
    {"App/Form1.frm", kForm + "Option Explicit\r\n"
                              "Private Sub cmdGo_Click()\r\n"
                              "If Tag = \"\" Then\r\n"
                              "      MsgBox \"Go\"\r\n"
                              "End If\r\n"
                              "End Sub\r\n"},
    {"App/Form1.frx", kFrx},
    {"App/Counter.cls", kClass + "Option Explicit\r\n"
                                 "Private mValue As Long\r\n"
                                 "Public Property Get Value() As Long\r\n"
                                 "Attribute Value.VB_UserMemId = 0\r\n"
                                 "Value = mValue\r\n"
                                 "End Property\r\n"
                                 "Public Sub Add(ByVal n As Long, _\r\n"
                                 "                Optional ByVal times As Long = 1)\r\n"
                                 "Attribute Add.VB_Description = \"Adds n\"\r\n"
                                 "mValue = mValue + n * times\r\n"
                                 "End Sub\r\n"},
    {"App/lib/Tools.bas",
     "Attribute VB_Name = \"Tools\"\n"
     "Public Function Twice(ByVal x As Long) As Long\n"
     "\tTwice = 2 * x\n"
     "End Function\n"},
    {"App/Notes.txt", "Sub Notes()\r\nnot code\r\nEnd Sub\r\n"},
};

// The same project formatted: everything outside the code is as it was.
const Files kFormatted = [] {
  // Starting from a copy means that the project file, the .frx and Notes.txt are expected byte for
  // byte as they were.
  Files files = kProject;
  files["App/Form1.frm"] = kForm +
                           "Option Explicit\r\n"
                           "Private Sub cmdGo_Click()\r\n"
                           "  If Tag = \"\" Then\r\n"
                           "    MsgBox \"Go\"\r\n"
                           "  End If\r\n"
                           "End Sub\r\n";
  // Attribute lines inside a procedure stay at the left edge while the code around them is
  // indented, and the continued parameter line moves from sixteen blanks to two.
  files["App/Counter.cls"] = kClass +
                             "Option Explicit\r\n"
                             "Private mValue As Long\r\n"
                             "Public Property Get Value() As Long\r\n"
                             "Attribute Value.VB_UserMemId = 0\r\n"
                             "  Value = mValue\r\n"
                             "End Property\r\n"
                             "Public Sub Add(ByVal n As Long, _\r\n"
                             "  Optional ByVal times As Long = 1)\r\n"
                             "Attribute Add.VB_Description = \"Adds n\"\r\n"
                             "  mValue = mValue + n * times\r\n"
                             "End Sub\r\n";
  // The tab becomes two blanks, but the module keeps its LF line breaks.
  files["App/lib/Tools.bas"] =
      "Attribute VB_Name = \"Tools\"\n"
      "Public Function Twice(ByVal x As Long) As Long\n"
      "  Twice = 2 * x\n"
      "End Function\n";
  return files;
}();

TEST(FormatVb6Files, ProjectFolderAndFilesFormatOnlyTheCodeAndOnce) {
  // Three ways to reach the same three files: through the project, by walking the folder, and by
  // name. Notes.txt reads like code, yet neither the project's RelatedDoc line nor the walk may
  // bring it in.
  const Args roads[] = {
      {"App/App.vbp"},
      {"App"},
      {"App/Form1.frm", "App/Counter.cls", "App/lib/Tools.bas"},
  };
  for (const Args& road : roads) {
    TempDir dir;
    writeFiles(dir, kProject);
    const KelmoraRun run = runKelmora(dir, with({"format", "-i"}, road));
    EXPECT_EQ(run.exitCode, 0) << road[0] << run.err;
    EXPECT_EQ(run.out, "");
    // The summary goes to standard error, so standard output stays empty for a run that writes in
    // place.
    EXPECT_EQ(run.err, "kelmora: 3 files formatted, 3 changed, 0 errors\n");
    EXPECT_EQ(snapshot(dir), kFormatted) << road[0];

    // Formatting its own result must change nothing: the same three files are counted, with 0
    // changed, and --check then exits with 0 and names none.
    const KelmoraRun again = runKelmora(dir, with({"format", "-i"}, road));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err, "kelmora: 3 files formatted, 0 changed, 0 errors\n");
    EXPECT_EQ(snapshot(dir), kFormatted) << "formatting again changed " << road[0];
    const KelmoraRun check = runKelmora(dir, with({"format", "--check"}, road));
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "");
  }
}

TEST(FormatVb6Files, CheckNamesTheFilesWhoseCodeWouldChange) {
  TempDir dir;
  Files files = kProject;
  // Found in the folder, not listed by the project; extensions in any case.
  files["App/lib/OLD.BAS"] = "Sub Old()\r\nx\r\nEnd Sub\r\n";
  // Already formatted, so it is counted as checked but not named: the folder gives 5 checked and 4
  // that would change.
  files["App/lib/Fine.Cls"] = kFormatted.at("App/Counter.cls");
  // Its module does not exist, yet the folder run expects 0 errors: a project found by the walk is
  // not followed, unlike one named as an argument.
  files["App/Other.vbp"] = "Type=Exe\r\nModule=Broken; Missing.bas\r\n";
  writeFiles(dir, files);
  // Paths found through a project or folder are expected with the platform's separators. The last
  // case names its files directly, and those come out as they were typed, so its text is not
  // converted.
  const struct {
    Args args;
    std::string out, summary;
  } cases[] = {
      {{"App/App.vbp"},
       withPlatformSeparators("App/Form1.frm\nApp/Counter.cls\nApp/lib/Tools.bas\n"),
       "3 files checked, 3 would change, 0 errors"},
      {{"App"},
       withPlatformSeparators("App/Counter.cls\nApp/Form1.frm\nApp/lib/OLD.BAS\nApp/lib/Tools.bas\n"),
       "5 files checked, 4 would change, 0 errors"},
      {{"App/lib/Fine.Cls", "App/lib/Tools.bas"}, "App/lib/Tools.bas\n", "2 files checked, 1 would change, 0 errors"},
  };
  for (const auto& c : cases) {
    const KelmoraRun run = runKelmora(dir, with({"format", "--check"}, c.args));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "kelmora: " + c.summary + "\n");
    // Even with --quiet the exit code still tells that files would change, though neither stream
    // says so.
    const KelmoraRun quiet = runKelmora(dir, with({"format", "--check", "--quiet"}, c.args));
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.out + quiet.err, "") << "--quiet prints only errors";
  }
  // Compared once after all the runs, which share one folder; a write by any of them would show
  // here.
  EXPECT_EQ(snapshot(dir), files) << "--check wrote";
}

// Many files in nested folders, formatted on all cores: each is formatted on
// its own and the names come out in sorted order.
TEST(FormatVb6Files, FolderOfManyFilesInSortedOrder) {
  TempDir dir;
  Files files, formatted;
  // Spreads sixty files over d0, d1 and d2. Numbering from 10 to 69 keeps two digits throughout,
  // so the order of the names as strings is also the order of the numbers.
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i);
    const std::string name = "Big/d" + std::to_string(i % 3) + "/m" + std::to_string(10 + i) + ".bas";
    const std::string head = "Attribute VB_Name = \"M" + n + "\"\r\nSub A()\r\n";
    // Every fourth file is formatted already, so 15 of the 60 must be missing from the output. For
    // example, i = 4 gives Big/d1/m14.bas with its two blanks in place, while i = 5 gives
    // Big/d2/m15.bas without them.
    files[name] = head + (i % 4 == 0 ? "  x = " : "x = ") + n + "\r\nEnd Sub\r\n";
    formatted[name] = head + "  x = " + n + "\r\nEnd Sub\r\n";
  }
  writeFiles(dir, files);
  std::string changing;  // the map's order is the order of a sorted walk here
  for (const auto& [name, bytes] : files)
    if (bytes != formatted[name]) changing += name + "\n";

  // --check leaves the files alone, so the -i run below still has all 45 to change.
  const KelmoraRun check = runKelmora(dir, {"format", "--check", "Big"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.out, withPlatformSeparators(changing));
  EXPECT_EQ(runKelmora(dir, {"format", "-i", "Big"}).exitCode, 0);
  EXPECT_EQ(snapshot(dir), formatted);
}

// Without -i or --check the result goes to standard output, which suits a file but not a project
// or folder that stands for several.
TEST(FormatVb6Files, PrintsAComponentFileWholeAndRefusesProjectsAndFolders) {
  TempDir dir;
  writeFiles(dir, kProject);
  const KelmoraRun run = runKelmora(dir, {"format", "App/Form1.frm"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kFormatted.at("App/Form1.frm"));

  const struct {
    std::string arg, err;
  } refused[] = {
      {"App/App.vbp", "kelmora format: App/App.vbp is a project; use -i or --check\n"},
      {"App", "kelmora format: App is a folder; use -i or --check\n"},
  };
  for (const auto& c : refused) {
    // A printable file comes first on purpose: standard output must still be empty, so the refusal
    // has to come before anything is printed.
    const KelmoraRun r = runKelmora(dir, {"format", "App/Form1.frm", c.arg});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
  }
  EXPECT_EQ(snapshot(dir), kProject);
}

// A closer without an open block: the entries give the line of the file,
// counting the description and the hidden member attributes, and the line of
// the code module (as the code window and the error list number it); that
// file is not written, the others are.
TEST(FormatVb6Files, ComponentWithErrorsIsLeftAsItWas) {
  Files files = kProject;
  files["App/Form1.frm"] = kForm +
                           "Option Explicit\r\n"                      // 14
                           "Public Property Get Value() As Long\r\n"  // 15
                           "Attribute Value.VB_UserMemId = 0\r\n"     // 16, hidden
                           "Value = 1\r\n"                            // 17
                           "End Property\r\n"                         // 18
                           "End If\r\n"                               // 19
                           "Sub Go()\r\n"
                           "Loop\r\n"      // closes the Sub
                           "End Sub\r\n";  // 22
  // An Attribute line that continues a statement is code, not hidden.
  files["App/lib/Tools.bas"] =
      "Attribute VB_Name = \"Tools\"\n"
      "Sub A()\n"
      "x = 1 + _\n"
      "Attribute y = 2\n"
      "End Sub\n"
      "End Sub\n";  // 6
  // Counter.cls is the one file without errors, so it alone takes its formatted text, which is the
  // `1 changed` of the summaries.
  Files expected = kFormatted;
  expected["App/Form1.frm"] = files["App/Form1.frm"];
  expected["App/lib/Tools.bas"] = files["App/lib/Tools.bas"];
  const std::string errors =
      "App/Form1.frm:19: error: Tab On Line: 5\n"
      "App/Form1.frm:22: error: Tab On Line: 8\n"
      "App/lib/Tools.bas:6: error: Tab On Line: 5\n";
  const struct {
    Args args;
    bool writes;
    std::string summary;
  } cases[] = {
      {{"-i", "App/App.vbp"}, true, "3 files formatted, 1 changed, 3 errors"},
      {{"-i", "App"}, true, "3 files formatted, 1 changed, 3 errors"},
      {{"--check", "App"}, false, "3 files checked, 1 would change, 3 errors"},
      {{"--check", "--quiet", "App"}, false, ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFiles(dir, files);
    const KelmoraRun run = runKelmora(dir, with({"format"}, c.args));
    // Errors outweigh changes: the --check cases also have a file that would change, which alone
    // would give 1.
    EXPECT_EQ(run.exitCode, 2) << c.args[1];
    // --quiet drops the summary, but the error entries still appear.
    EXPECT_EQ(run.err, withPlatformSeparators(errors) + (c.summary.empty() ? "" : "kelmora: " + c.summary + "\n"));
    EXPECT_EQ(snapshot(dir), c.writes ? expected : files) << c.args[1];
  }
}

// Files are independent: one that cannot be loaded is named with its line
// and left as it was, the others are formatted.
TEST(FormatVb6Files, InputThatCannotBeLoadedIsLeftAndTheOthersFormatted) {
  // These two files are reached in each case, by name, by folder or through the project, and must
  // come out formatted whatever fails beside them.
  const Files good = {
      {"Good.bas", "Sub A()\r\nx\r\nEnd Sub\r\n"},
      {"src/Fine.cls", "Sub B()\r\ny\r\nEnd Sub\r\n"},
  };
  // Each case adds one failure: a listed module that is missing, a form whose Begin is not closed,
  // or a NUL byte in a file found by a walk or through a project. The NUL is appended as a
  // character because a string built from a plain literal would end before it. The line given is
  // that of the Module entry, the open Begin or the NUL.
  const struct {
    Files files;
    Args args;
    std::string err;
  } cases[] = {
      {{{"App.vbp", "Type=Exe\r\nModule=Good; Good.bas\r\nModule=Gone; Gone.bas\r\n"}},
       {"App.vbp", "src/Fine.cls"},
       "App.vbp:3: error: File not found: "},
      {{{"src/Broken.frm",
         "VERSION 5.00\r\nBegin VB.Form Broken\r\n   Caption = \"x\"\r\nAttribute VB_Name = \"B\"\r\n"}},
       {"src", "Good.bas"},
       withPlatformSeparators("src/Broken.frm:2: error: Begin without End\n")},
      {{{"src/Blob.ctl", std::string("VERSION 5.00\r\nBegin") + '\0'}},
       {"Good.bas", "src"},
       withPlatformSeparators("src/Blob.ctl:2: error: NUL byte: a binary file, not a text file\n")},
      {{{"App.vbp", "Type=Exe\r\nModule=Good; Good.bas\r\nClass=Blob; src\\Blob.cls\r\n"},
        {"src/Blob.cls", std::string("a\r\nb") + '\0'}},
       {"App.vbp", "src/Fine.cls"},
       withPlatformSeparators("src/Blob.cls:2: error: NUL byte: a binary file, not a text file\n")},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Files files = good;
    // insert keeps an entry whose name is already there, so a case must not reuse the names in
    // `good`.
    files.insert(c.files.begin(), c.files.end());
    writeFiles(dir, files);
    const KelmoraRun run = runKelmora(dir, with({"format", "-i"}, c.args));
    EXPECT_EQ(run.exitCode, 2) << c.err;
    // Only the beginning is compared, since a summary may follow, and the first message goes on
    // with a path after `File not found: `.
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    // Begins with the files as written, so the one that failed and the project are expected
    // unchanged.
    Files expected = files;
    expected["Good.bas"] = "Sub A()\r\n  x\r\nEnd Sub\r\n";
    expected["src/Fine.cls"] = "Sub B()\r\n  y\r\nEnd Sub\r\n";
    EXPECT_EQ(snapshot(dir), expected) << c.err;
  }
}

// The project the IDE model's tests use: every component kind, folders in
// other letter cases, binary companions, a resource file.
TEST(FormatVb6Files, SampleProjectChangesOnlyIndentation) {
  const char* sourceDir = std::getenv("KELMORA_SOURCE_DIR");
  // An ASSERT, not an EXPECT, because the path below cannot be built from a null pointer.
  ASSERT_NE(sourceDir, nullptr) << "run through ctest";
  TempDir dir;
  // Works on a copy, so the run does not write into the source tree.
  fs::copy(fs::path(sourceDir) / "tests/ide/fixtures/sample", dir / "sample", fs::copy_options::recursive);
  const Files before = snapshot(dir);
  const KelmoraRun run = runKelmora(dir, {"format", "-i", "sample/App/Sample.vbp"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Files after = snapshot(dir);
  // No file may be added or lost. The loop below looks each old name up with at(), which throws if
  // a file was renamed.
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (const auto& [name, bytes] : before) {
    const std::string& now = after.at(name);
    if (now == bytes) continue;
    ++changed;
    // Only leading blanks of code lines may differ; every line break stays.
    size_t a = 0, b = 0;
    // Set once the VB_Name line has been passed. A file without such a line, such as a project or
    // a binary companion, never gets there, so any change in it fails the strict comparison.
    bool inCode = false;
    while (a < bytes.size() && b < now.size()) {
      const size_t aEnd = bytes.find('\n', a), bEnd = now.find('\n', b);
      // Each piece runs up to the LF but keeps a CR, so a break turned from CR LF into LF shows as
      // a difference. On a last line without a break the length is huge and substr takes the rest.
      const std::string was = bytes.substr(a, aEnd - a), is = now.substr(b, bEnd - b);
      // A line of nothing but blanks gives npos, which min turns into the line's size, so the
      // result is empty and substr does not throw.
      const std::string wasTrimmed = was.substr(std::min(was.find_first_not_of(" \t"), was.size()));
      const std::string isTrimmed = is.substr(std::min(is.find_first_not_of(" \t"), is.size()));
      const bool attribute = wasTrimmed.starts_with("Attribute ");
      // Descriptions and Attribute lines must match with their blanks; other lines of code are
      // compared without the leading ones.
      if (inCode && !attribute) EXPECT_EQ(isTrimmed, wasTrimmed) << name;
      else EXPECT_EQ(is, was) << name;
      // Comes after the comparison, so the flag affects the lines that follow and not the VB_Name
      // line itself.
      if (attribute && wasTrimmed.starts_with("Attribute VB_Name")) inCode = true;
      if (aEnd == std::string::npos || bEnd == std::string::npos) {
        // Both texts must reach their last line together; otherwise lines were added or lost, or
        // the final break changed.
        EXPECT_EQ(aEnd, bEnd) << name;
        break;
      }
      a = aEnd + 1;
      b = bEnd + 1;
    }
  }
  // Without this the loop would pass on a run that did nothing, as it skips files that are equal.
  EXPECT_GT(changed, 0) << "the sample is meant to hold unformatted code";
  // The formatted sample must satisfy --check through its project, and a walk over the whole
  // folder must name no file.
  EXPECT_EQ(runKelmora(dir, {"format", "--check", "sample/App/Sample.vbp"}).exitCode, 0);
  EXPECT_EQ(runKelmora(dir, {"format", "--check", "sample"}).out, "");
  EXPECT_EQ(snapshot(dir), after);
}

}  // namespace
}  // namespace kelmora::testing
