/*
 * Writes a small VB project as text: the .vbp first, then the component files under the names the
 * .vbp gives them. A form or user control is built as one string, from formHeader, which opens the
 * outer block, through the controls to formFooter, which closes it and adds attributes and code.
 * These pieces must come in that order, or the Begin and End lines no longer pair up. Tests count
 * on the names and the order of controls here, so a change can show up in their expected output.
 */
#include "tests/indexer_ui/fixture_project.h"

#include <string>

#include "tests/support/temp_dir.h"

namespace kelmora::indexer::testing {

namespace {

// Joins lines with CR LF, the last one included.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// An index of 0 or more makes a member of a control array; -1 leaves the Index line out. The
// indent shifts the whole block, so a deeper one suits a control nested in another.
std::string control(const std::string& type, const std::string& name, int index = -1,
                    const std::string& indent = "   ") {
  std::string text = indent + "Begin " + type + " " + name + " \r\n";
  if (index >= 0) text += indent + "   Index           =   " + std::to_string(index) + "\r\n";
  text += indent + "   Left            =   120\r\n";
  text += indent + "End\r\n";
  return text;
}

std::string formHeader(const std::string& kind, const std::string& name) {
  return "VERSION 5.00\r\nBegin " + kind + " " + name + " \r\n   Caption         =   \"" + name +
         "\"\r\n   ClientHeight    =   3000\r\n   ClientWidth     =   4000\r\n";
}

std::string formFooter(const std::string& name, bool exposed = false) {
  return crlf({"End", "Attribute VB_Name = \"" + name + "\"", "Attribute VB_GlobalNameSpace = False",
               std::string("Attribute VB_Creatable = ") + (exposed ? "True" : "False"),
               "Attribute VB_PredeclaredId = True", "Attribute VB_Exposed = False", "Option Explicit", "",
               "Private Sub Form_Load()", "    ' nothing yet", "End Sub"});
}

}  // namespace

std::filesystem::path writeFixtureProject(const std::filesystem::path& folder, int extraTextBoxes) {
  using kelmora::testing::writeFixture;
  const std::filesystem::path vbp = folder / "IdxDemo.vbp";
  writeFixture(
      vbp, crlf({"Type=Exe", "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX", "Form=frmMain.frm",
                 "Form=frmEdit.frm", "Form=MDIMain.frm", "UserControl=ctlDial.ctl", "Module=modShared; modShared.bas",
                 "Startup=\"frmMain\"", "Name=\"IdxDemo\"", "HelpContextID=\"0\""}));

  std::string main = "VERSION 5.00\r\nObject = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n";
  // The Object line has to stand between the version and the first Begin, so the version line is
  // written above and cut from the header here.
  main += formHeader("VB.Form", "frmMain").substr(std::string("VERSION 5.00\r\n").size());
  main += control("MSComctlLib.Toolbar", "tbMain");
  // Written out by hand because control closes its block at once, while this frame has to stay
  // open around two children.
  main += "   Begin VB.Frame fraOpts \r\n      Caption         =   \"Options\"\r\n";
  main += control("VB.CheckBox", "chkAuto", -1, "      ");
  main += control("VB.Label", "lblHint", -1, "      ");
  main += "   End\r\n";
  // One name with indexes 0 to 2: a control array of three buttons.
  for (int i = 0; i < 3; ++i) main += control("VB.CommandButton", "cmdOp", i);
  main += control("VB.Shape", "shpBox");
  main += control("VB.Line", "linSep");
  main += control("VB.TextBox", "txtName");
  main += "   Begin VB.Menu mnuFile \r\n      Caption         =   \"&File\"\r\n";
  main += "      Begin VB.Menu mnuExit \r\n         Caption         =   \"E&xit\"\r\n      End\r\n   End\r\n";
  main += formFooter("frmMain");
  writeFixture(folder / "frmMain.frm", main);

  std::string edit = formHeader("VB.Form", "frmEdit");
  edit += control("VB.Label", "lblTitle");
  edit += control("VB.TextBox", "txtBody");
  edit += control("VB.CommandButton", "cmdOK");
  edit += control("VB.CommandButton", "cmdCancel");
  edit += control("VB.Timer", "tmrSave");
  // Counts from 1: 110 gives txtExtra1 to txtExtra110, and the default 0 adds none.
  for (int i = 1; i <= extraTextBoxes; ++i) edit += control("VB.TextBox", "txtExtra" + std::to_string(i));
  edit += formFooter("frmEdit");
  writeFixture(folder / "frmEdit.frm", edit);

  std::string mdi = formHeader("VB.MDIForm", "MDIMain");
  mdi += "   Begin VB.Menu mnuWindow \r\n      Caption         =   \"&Window\"\r\n   End\r\n";
  mdi += control("VB.TextBox", "txtStatus");
  mdi += formFooter("MDIMain");
  writeFixture(folder / "MDIMain.frm", mdi);

  std::string dial = formHeader("VB.UserControl", "ctlDial");
  // The command-line test expects IDs in this order of shape, label and text box.
  dial += control("VB.Shape", "shpDial");
  dial += control("VB.Label", "lblValue");
  dial += control("VB.TextBox", "txtValue");
  dial += formFooter("ctlDial", true);
  writeFixture(folder / "ctlDial.ctl", dial);

  writeFixture(folder / "modShared.bas",
               crlf({"Attribute VB_Name = \"modShared\"", "Option Explicit", "",
                     "Public Function Twice(ByVal n As Long) As Long", "    Twice = 2 * n", "End Function"}));
  return vbp;
}

}  // namespace kelmora::indexer::testing
