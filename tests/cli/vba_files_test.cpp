// `kelmora format` over the files the VBA editor of Office exports (what VBA
// teams keep under version control): a UserForm with its forms-library
// description and binary companion, document modules, a class and a
// standard module. Only the code changes, formatted as in VB6 files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/file_tree.h"
#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

// A UserForm's description: the forms library's class identifier, the
// form's properties and its controls kept in the binary companion.
const std::string kUserFormHead =
    "VERSION 5.00\r\n"
    "Begin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} UserForm1 \r\n"
    "   Caption         =   \"Orders\"\r\n"
    "   ClientHeight    =   3015\r\n"
    "   ClientLeft      =   120\r\n"
    "   ClientTop       =   465\r\n"
    "   ClientWidth     =   4560\r\n"
    "   OleObjectBlob   =   \"UserForm1.frx\":0000\r\n"
    "   StartUpPosition =   1  'CenterOwner\r\n"
    "End\r\n"
    "Attribute VB_Name = \"UserForm1\"\r\n"
    "Attribute VB_GlobalNameSpace = False\r\n"
    "Attribute VB_Creatable = False\r\n"
    "Attribute VB_PredeclaredId = True\r\n"
    "Attribute VB_Exposed = False\r\n";

// The length has to be given: the bytes begin with a NUL, so a string built from the bare literal
// would stop there and be empty. The 10 counts each escape as one byte and leaves out the
// literal's own terminator; it must follow any change to the bytes.
const std::string kUserFormFrx = std::string("\0\x04\x10\0\x8F\xFF\r\n\x1A\0", 10);

// A document module: a class whose base is the document's object.
std::string documentHead(const std::string& name) {
  return "VERSION 1.0 CLASS\r\n"
         "BEGIN\r\n"
         "  MultiUse = -1  'True\r\n"
         "END\r\n"
         "Attribute VB_Name = \"" +
         name +
         "\"\r\n"
         "Attribute VB_Base = \"0{7A3C5E10-2B4D-4F6A-8C9E-1D3F5B7A9C0E}\"\r\n"
         "Attribute VB_GlobalNameSpace = False\r\n"
         "Attribute VB_Creatable = False\r\n"
         "Attribute VB_PredeclaredId = True\r\n"
         "Attribute VB_Exposed = True\r\n"
         "Attribute VB_TemplateDerived = False\r\n"
         "Attribute VB_Customizable = True\r\n";
}

// Unlike a document module's head this one has no VB_Base line and its VB_PredeclaredId is False.
// It must be defined before kExports, which copies it while the globals of this file are
// initialized from top to bottom.
const std::string kClassHead =
    "VERSION 1.0 CLASS\r\n"
    "BEGIN\r\n"
    "  MultiUse = -1  'True\r\n"
    "END\r\n"
    "Attribute VB_Name = \"Invoice\"\r\n"
    "Attribute VB_GlobalNameSpace = False\r\n"
    "Attribute VB_Creatable = False\r\n"
    "Attribute VB_PredeclaredId = False\r\n"
    "Attribute VB_Exposed = False\r\n";

// One exported file in both of its states. The head is stored once and goes in front of either
// code, so a single byte changed in it by the formatter makes the comparison fail.
struct Export {
  std::string name;
  std::string head;       // everything before the code
  std::string code;       // as exported
  std::string formatted;  // as formatted
};

// Every row's code differs from its formatted text, which the "5 changed" of the test relies on.
// The rows cover indentation that is missing as well as too deep: the 8 spaces before Unload Me
// become 4. In Sheet1 the levels are 2 for Select Case, 4 for Case and 6 for the statement under
// it. In Invoice the Attribute line inside the property stays at the left margin while the
// statement after it moves in by 2.
const std::vector<Export> kExports = {
    {"Book/UserForm1.frm", kUserFormHead,
     "Option Explicit\r\n"
     "Private Sub CommandButton1_Click()\r\n"
     "If TextBox1.Text = \"\" Then\r\n"
     "        Unload Me\r\n"
     "End If\r\n"
     "End Sub\r\n",
     "Option Explicit\r\n"
     "Private Sub CommandButton1_Click()\r\n"
     "  If TextBox1.Text = \"\" Then\r\n"
     "    Unload Me\r\n"
     "  End If\r\n"
     "End Sub\r\n"},
    {"Book/ThisWorkbook.cls", documentHead("ThisWorkbook"),
     "Private Sub Workbook_Open()\r\n"
     "With Sheet1\r\n"
     ".Activate\r\n"
     "End With\r\n"
     "End Sub\r\n",
     "Private Sub Workbook_Open()\r\n"
     "  With Sheet1\r\n"
     "    .Activate\r\n"
     "  End With\r\n"
     "End Sub\r\n"},
    {"Book/Sheet1.cls", documentHead("Sheet1"),
     "Private Sub Worksheet_Change(ByVal Target As Range)\r\n"
     "Select Case Target.Column\r\n"
     "Case 1\r\n"
     "Target.Offset(0, 1).Value = Now\r\n"
     "End Select\r\n"
     "End Sub\r\n",
     "Private Sub Worksheet_Change(ByVal Target As Range)\r\n"
     "  Select Case Target.Column\r\n"
     "    Case 1\r\n"
     "      Target.Offset(0, 1).Value = Now\r\n"
     "  End Select\r\n"
     "End Sub\r\n"},
    {"Book/Invoice.cls", kClassHead,
     "Private mTotal As Currency\r\n"
     "Public Property Get Total() As Currency\r\n"
     "Attribute Total.VB_UserMemId = 0\r\n"
     "Total = mTotal\r\n"
     "End Property\r\n",
     "Private mTotal As Currency\r\n"
     "Public Property Get Total() As Currency\r\n"
     "Attribute Total.VB_UserMemId = 0\r\n"
     "  Total = mTotal\r\n"
     "End Property\r\n"},
    {"Book/Module1.bas", "Attribute VB_Name = \"Module1\"\r\n",
     "Public Sub Report()\r\n"
     "Dim ws As Worksheet\r\n"
     "For Each ws In ThisWorkbook.Worksheets\r\n"
     "Debug.Print ws.Name\r\n"
     "Next ws\r\n"
     "End Sub\r\n",
     "Public Sub Report()\r\n"
     "  Dim ws As Worksheet\r\n"
     "  For Each ws In ThisWorkbook.Worksheets\r\n"
     "    Debug.Print ws.Name\r\n"
     "  Next ws\r\n"
     "End Sub\r\n"},
};

// Builds the whole tree, five code files and the form's binary companion, either as the input or
// as the expected result. The companion is the same in both, so comparing with exported(true) also
// demands that its bytes are untouched.
Files exported(bool formatted) {
  Files files{{"Book/UserForm1.frx", kUserFormFrx}};
  for (const auto& e : kExports) files[e.name] = e.head + (formatted ? e.formatted : e.code);
  return files;
}

TEST(FormatVbaExports, OnlyTheCodeChangesAndFormattingAgainKeepsEveryByte) {
  // Two ways to name the same five files: by their folder, and one by one. The .frx is not named
  // in the second and must not be counted in the first, so both give the same summary. A new row
  // in kExports needs its path here and new counts in the expected message.
  const std::vector<std::vector<std::string>> roads = {
      {"format", "-i", "Book"},
      {"format", "-i", "Book/UserForm1.frm", "Book/ThisWorkbook.cls", "Book/Sheet1.cls", "Book/Invoice.cls",
       "Book/Module1.bas"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road[2]);
    // A new folder for each road, so that the second also starts from unformatted files.
    TempDir dir;
    writeFiles(dir, exported(false));
    const KelmoraRun run = runKelmora(dir, road);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "kelmora: 5 files formatted, 5 changed, 0 errors\n");
    EXPECT_EQ(snapshot(dir), exported(true));

    // The same command over its own result. Only the exit code and the bytes are compared here;
    // the error text serves as the failure message.
    const KelmoraRun again = runKelmora(dir, road);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(snapshot(dir), exported(true)) << "a formatted export changed";
    // With --check the files that would change are listed on standard output, so an empty output
    // means that none is left to format.
    const KelmoraRun check = runKelmora(dir, {"format", "--check", "Book"});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "");
  }
}

}  // namespace
}  // namespace kelmora::testing
