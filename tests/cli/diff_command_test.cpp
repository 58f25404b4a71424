// `kelmora format --diff`: what formatting would change, as a patch that
// patch -p1 applies to give the formatted tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/platform_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Takes a plain path, unlike a helper bound to TempDir, so that the tree can also be written into
// a subfolder such as formatted.
void writeFiles(const fs::path& dir, const Files& files) {
  for (const auto& [name, bytes] : files) {
    fs::create_directories((dir / name).parent_path());
    writeFixture(dir / name, bytes);
  }
}

// generic_string puts / between folders on each platform, so the keys match the names in kTree and
// a snapshot can be compared with it directly. Folders themselves are left out; an empty one would
// not show.
Files snapshot(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().lexically_relative(dir).generic_string()] = slurp(entry.path());
  return files;
}

// A form with its description, a class with a member attribute, an LF
// module without a last line break, CR LF and a stray LF in one module.
const Files kTree = {
    {"App/App.vbp", "Type=Exe\r\nForm=Main.frm\r\nClass=Counter; Counter.cls\r\nModule=Tools; lib\\Tools.bas\r\n"},
    {"App/Main.frm",
     "VERSION 5.00\r\nBegin VB.Form Main \r\n   Caption = \"Main\"\r\nEnd\r\nAttribute VB_Name = \"Main\"\r\n"
     "Private Sub Form_Load()\r\nIf Tag = \"\" Then\r\nTag = \"x\"\r\nEnd If\r\nEnd Sub\r\n"},
    {"App/Counter.cls",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nEND\r\nAttribute VB_Name = \"Counter\"\r\n"
     "Public Property Get Value() As Long\r\nAttribute Value.VB_UserMemId = 0\r\nValue = 1\r\nEnd Property\r\n"},
    {"App/lib/Tools.bas", "Attribute VB_Name = \"Tools\"\nSub B()\nx\nEnd Sub"},
    {"App/lib/Mixed.bas", "Attribute VB_Name = \"Mixed\"\r\nSub C()\r\ny\nEnd Sub\r\n"},
    {"App/lib/Fine.bas", "Attribute VB_Name = \"Fine\"\r\nSub D()\r\n  z\r\nEnd Sub\r\n"},
};

TEST(FormatDiff, PatchAppliesItToGiveTheFormattedTree) {
  KELMORA_POSIX_ONLY("patch is a Linux tool here");
  TempDir dir;
  writeFiles(dir / "diffed", kTree);
  writeFiles(dir / "formatted", kTree);
  // The tree that -i writes is the reference, so the test holds the two modes against each other
  // and not against texts written by hand.
  ASSERT_EQ(runKelmora(dir, {"format", "-i", "formatted/App"}).exitCode, 0);
  // Both lists stand for the same files. In the second, App.vbp brings Main.frm, Counter.cls and
  // Tools.bas, and App/lib brings Tools.bas again along with Mixed.bas and Fine.bas, which the
  // project does not list.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"format", "--diff", "App"},
        {"format", "--check", "--diff", "App/App.vbp", "App/lib", "App/Main.frm"}}) {
    // patch changes the tree, so each argument list starts from a new copy.
    TempDir tree;
    writeFiles(tree.path(), kTree);
    const KelmoraRun run = runKelmora(tree, args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("--- a/App/Main.frm\n+++ b/App/Main.frm\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Fine.bas"), std::string::npos) << "a file that stays is not in the diff";
    // The second search starts one character after the first hit, so it finds only a repeated
    // entry.
    const size_t tools = run.out.find("+++ b/App/lib/Tools.bas");
    EXPECT_EQ(run.out.find("+++ b/App/lib/Tools.bas", tools + 1), std::string::npos)
        << "a file that a project and a folder both stand for is in the diff once";
    // This has to be checked before patch runs, since patch changes the same tree.
    EXPECT_EQ(snapshot(tree.path()), kTree) << "--diff writes nothing";
    // The patch and the output of the tool go to the other scratch folder, so they do not turn up
    // in the snapshot of the tree.
    writeFixture(dir / "changes.diff", run.out);
    // patch reads the diff from its standard input, the first of the three paths. -p1 strips the
    // a/ and b/ in front of the names, and --batch keeps it from stopping to ask a question.
    const ProgramExit patched = runProgram(tree.path(), {"/bin/sh", "-c", "exec patch -p1 --quiet --batch"},
                                           {dir / "changes.diff", dir / "patch.out", dir / "patch.err"});
    ASSERT_EQ(patched.exitCode, 0) << slurp(dir / "patch.err") << slurp(dir / "patch.out");
    Files files = snapshot(tree.path());
    // The comparison is by bytes, so the stray LF in Mixed.bas and the absent last line break in
    // Tools.bas must come through the diff as they would through -i.
    EXPECT_EQ(files, snapshot(dir / "formatted"));
  }
}

TEST(FormatDiff, ExitsAsCheckDoes) {
  TempDir dir;
  writeFiles(dir.path(), kTree);
  const KelmoraRun fine = runKelmora(dir, {"format", "--diff", "App/lib/Fine.bas"});
  EXPECT_EQ(fine.exitCode, 0);
  EXPECT_EQ(fine.out, "");
  writeFixture(dir / "Bad.bas", "End Sub\r\n");
  // The error in one file does not hold back the diff of the other: the exit code is 2 and the
  // patch for Tools.bas is still printed.
  const KelmoraRun bad = runKelmora(dir, {"format", "--diff", "Bad.bas", "App/lib/Tools.bas"});
  EXPECT_EQ(bad.exitCode, 2);
  // patch and git read '/' between folders, on Windows too.
  EXPECT_EQ(bad.out, std::string("--- a/App/lib/Tools.bas\n+++ b/App/lib/Tools.bas\n") +
                         "@@ -1,4 +1,4 @@\n Attribute VB_Name = \"Tools\"\n Sub B()\n-x\n+  x\n End Sub\n"
                         "\\ No newline at end of file\n");
  EXPECT_EQ(bad.err, "Bad.bas:1: error: Tab On Line: 1\nkelmora: 2 files checked, 1 would change, 1 error\n");
  // Piped text has no path of its own, so the name given stands in both header lines. The hunk is
  // 3 lines before and after because the indented x replaces the old one.
  const KelmoraRun piped = runKelmora(dir, {"format", "--diff", "--stdin-filename", "M.bas"}, "Sub A()\nx\nEnd Sub\n");
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_EQ(piped.out, "--- a/M.bas\n+++ b/M.bas\n@@ -1,3 +1,3 @@\n Sub A()\n-x\n+  x\n End Sub\n");
  // The two spellings differ as text but lead to one file. It is listed as it was first given, and
  // no summary follows, as for a single file.
  const KelmoraRun twice = runKelmora(dir, {"format", "--check", "App/lib/Tools.bas", "./App/lib/Tools.bas"});
  EXPECT_EQ(twice.exitCode, 1);
  EXPECT_EQ(twice.out, "App/lib/Tools.bas\n") << "one file named twice is checked once";
  EXPECT_EQ(twice.err, "");
  // Bad.bas has an error of its own, yet the message is about the options, so they are checked
  // before the file is reported on.
  const KelmoraRun refused = runKelmora(dir, {"format", "--diff", "-i", "Bad.bas"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.starts_with("kelmora format: --diff and -i exclude each other\n")) << refused.err;
}

}  // namespace
}  // namespace kelmora::testing
