/*
 * Builds a small Visual Basic project on disk and loads it into the IDE model, giving tests a
 * module to format and the text expected afterwards. The constructor writes the files, opens the
 * project from them and fills the services, keeping settings in the same temporary folder. Tests
 * then reach a component's code by name through the loaded project.
 */
#include "tests/formatter_ui/wizard_fixture.h"

#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/settings/settings_store.h"

namespace kelmora::formatter::testing {

using kelmora::testing::writeFixture;

const std::string kModuleCode =
    "' Module1: the sample module\r\n"
    "Option Explicit\r\n"
    "\r\n"
    "Public Sub Main()\r\n"
    "\tDim x As Long ' the counter\r\n"
    "x = 1\r\n"
    "If x > 0 Then\r\n"
    "Debug.Print x\r\n"
    "    End If\r\n"
    "End Sub\r\n";

// Ten lines become nine: the blank one goes, and each block level indents by two spaces, so
// Debug.Print inside Sub and If gets four. Comments stay.
const std::string kFormattedCode =
    "' Module1: the sample module\r\n"
    "Option Explicit\r\n"
    "Public Sub Main()\r\n"
    "  Dim x As Long ' the counter\r\n"
    "  x = 1\r\n"
    "  If x > 0 Then\r\n"
    "    Debug.Print x\r\n"
    "  End If\r\n"
    "End Sub\r\n";

std::string ProjectFixture::moduleFile(const std::string& code) { return "Attribute VB_Name = \"Module1\"\r\n" + code; }

ProjectFixture::ProjectFixture() {
  vbp = dir / "Project1.vbp";
  writeFixture(vbp,
               "Type=Exe\r\nModule=Module1; Module1.bas\r\nClass=Class1; Class1.cls\r\n"
               "RelatedDoc=Notes.txt\r\nName=\"Project1\"\r\n");
  writeFixture(dir / "Module1.bas", moduleFile(kModuleCode));
  writeFixture(dir / "Class1.cls",
               "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
               "Attribute VB_Name = \"Class1\"\r\nOption Explicit\r\nPrivate m As Long\r\n");
  writeFixture(dir / "Notes.txt", "notes\r\n");
  vbe = ide::createVBE();
  // Loading goes by path, so the project and its files must be on disk by now.
  project = vbe->VBProjects()->AddFromFile(vbp);
  services.settings = std::make_shared<settings::SettingsStore>(dir / "settings");
  services.help = viewer;
}

std::shared_ptr<ide::CodeModule> ProjectFixture::module(const std::string& component) {
  return project->VBComponents()->Item(component)->CodeModule();
}

std::shared_ptr<ide::CodeModule> ProjectFixture::activate(const std::string& component) {
  auto code = module(component);
  code->CodePane()->Show();
  return code;
}

}  // namespace kelmora::formatter::testing
