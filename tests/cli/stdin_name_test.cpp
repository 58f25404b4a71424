// Standard input taken as a named file, as editor integrations pass a buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

using Args = std::vector<std::string>;

const std::string kForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form frmMain \r\n"
    "   Caption         =   \"Main\"\r\n"
    "   Begin VB.CommandButton cmdGo \r\n"
    "      Caption         =   \"Go\"\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"frmMain\"\r\n";
const std::string kClass =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Counter\"\r\n";
const std::string kProperty = "Public Property Get Value() As Long\r\nAttribute Value.VB_UserMemId = 0\r\n";

TEST(StdinFilename, StandardInputIsFormattedAsTheFileItIsNamed) {
  const struct {
    Args args;
    std::string in;
    int exitCode;
    std::string out, err;
  } cases[] = {
      // A form's description and a class's header are kept, as when the file is named.
      {{"--stdin-filename", "frmMain.frm"},
       kForm + "Sub A()\r\nx\r\nEnd Sub\r\n",
       0,
       kForm + "Sub A()\r\n  x\r\nEnd Sub\r\n",
       ""},
      {{"--assume-filename=Counter.cls"},
       kClass + kProperty + "Value = 1\r\nEnd Property\r\n",
       0,
       kClass + kProperty + "  Value = 1\r\nEnd Property\r\n",
       ""},
      // A component keeps its own line breaks; code of another name gets CR LF.
      {{"--stdin-filename", "M.bas", "-"}, "Sub A()\nx\nEnd Sub\n", 0, "Sub A()\n  x\nEnd Sub\n", ""},
      {{"--stdin-filename", "notes.txt"}, "Sub A()\nx\nEnd Sub\n", 0, "Sub A()\r\n  x\r\nEnd Sub\r\n", ""},
      // The name is the one messages give, with the line of that file.
      {{"--stdin-filename", "src/frmMain.frm"},
       kForm + "End Sub\r\n",
       2,
       "",
       "src/frmMain.frm:9: error: Tab On Line: 1\n"},
      {{"--check", "--stdin-filename", "src/frmMain.frm"},
       kForm + "Sub A()\r\nx\r\nEnd Sub\r\n",
       1,
       "src/frmMain.frm\n",
       ""},
      {{"--check", "--stdin-filename", "Broken.frm"},
       "VERSION 5.00\r\nBegin VB.Form F\r\n",
       2,
       "",
       "Broken.frm:2: error: Begin without End\n"},
      // Without a name the same form is code throughout, and its description fails.
      {{}, kForm, 2, "", "<stdin>:6: error: Tab On Line: 6\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    TempDir dir;
    Args args = {"format"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KelmoraRun run = runKelmora(dir, args, c.in);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(filesOf(dir.path()).size(), 0u) << "nothing is written";
  }
}

TEST(StdinFilename, IsRefusedWhereItNamesNothingOrAProject) {
  const struct {
    Args args;
    std::string err;
  } cases[] = {
      {{"--stdin-filename"}, "kelmora format: --stdin-filename needs a value\n"},
      {{"--stdin-filename", "a.bas", "b.bas"},
       "kelmora format: --stdin-filename names standard input, which is not among the FILEs\n"},
      {{"--stdin-filename", "P.vbp"}, "kelmora format: standard input cannot be a project\n"},
      {{"-i", "--stdin-filename", "a.bas", "-"}, "kelmora format: -i cannot write standard input back\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Args args = {"format"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KelmoraRun run = runKelmora(dir, args, "x\r\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
  }
}

}  // namespace
}  // namespace kelmora::testing
