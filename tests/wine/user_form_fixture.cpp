/*
 * Builds a small project on disk from string templates: control() makes one control block,
 * userForm() wraps such blocks in a complete form file, and writeUserFormProject() writes the
 * project file and the modules it lists.
 */
#include "tests/wine/user_form_fixture.h"

#include <string>

#include "tests/support/temp_dir.h"

namespace kelmora::wine {

namespace {

// `extra` is inserted as it stands ahead of Left, so it must be empty or whole property lines,
// each with its own indent and CR LF.
std::string control(const std::string& type, const std::string& name, const std::string& extra = "") {
  return "   Begin VB." + type + " " + name + " \r\n" + extra + "      Left            =   120\r\n   End\r\n";
}

std::string userForm(const std::string& name, const std::string& controls) {
  return "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption         =   \"" + name + "\"\r\n" + controls +
         "End\r\nAttribute VB_Name = \"" + name +
         "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
         "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n";
}

}  // namespace

std::filesystem::path writeUserFormProject(const std::filesystem::path& folder) {
  using kelmora::testing::writeFixture;
  const std::filesystem::path vbp = folder / "VBAProject.vbp";
  // The project file refers to its modules by bare file name, so they have to be written to the
  // same folder, under exactly these names.
  writeFixture(vbp,
               "Type=Exe\r\nForm=UserForm1.frm\r\nForm=UserForm2.frm\r\nModule=Module1; Module1.bas\r\n"
               "Name=\"VBAProject\"\r\n");
  writeFixture(folder / "UserForm1.frm",
               userForm("UserForm1", control("CommandButton", "CommandButton1", "      HelpContextID   =   12\r\n") +
                                         control("TextBox", "TextBox1") + control("Label", "Label1")));
  writeFixture(folder / "UserForm2.frm",
               userForm("UserForm2", control("ListBox", "ListBox1") + control("CommandButton", "CommandButton2")));
  writeFixture(folder / "Module1.bas", "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n");
  return vbp;
}

}  // namespace kelmora::wine
