// The formatter's road inside the stand-in IDE: the library created by
// ProgID, connected with the stand-in's VBE, its menu button clicked through
// the connection point and its windows driven by the scripted user.
#include <gtest/gtest.h>

#include <map>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/host_contract.h"
#include "ide/command_bars.h"
#include "ide/late_bound/late_bound_vbe.h"
#include "ide/memory_project.h"
#include "ide/project_protection.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/form_registry.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/failing_edit.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

namespace fs = std::filesystem;
using formatter::testing::kModuleCode;
using formatter::testing::ProjectFixture;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;
using kelmora::testing::writeFixture;

class FormatterRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(regsvr32(false), 0);
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(L"Kelmora.CodeFormatter", &clsid), S_OK);
    void* raw = nullptr;
    ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, addin::IHostedAddIn::kIid, &raw), S_OK);
    hosted = static_cast<addin::IHostedAddIn*>(raw);
    // Shares the test's forms session with the library, so the windows the add-in opens appear in
    // forms::Forms() here and the scripted user can drive them.
    hosted->attachForms(forms::session());
    hosted->useServices(p.services);
    ASSERT_EQ(hosted->QueryInterface(addin::IDTExtensibilityCom::kIid, &raw), S_OK);
    // Adopts the reference QueryInterface has just added, without adding another. hosted keeps its
    // own reference from CoCreateInstance, which TearDown releases by hand.
    extensibility = com::ComPtr<addin::IDTExtensibilityCom>::adopt(static_cast<addin::IDTExtensibilityCom*>(raw));
  }
  void TearDown() override {
    extensibility = {};
    if (hosted) hosted->Release();
  }
  void connect(StandInOptions options = {}) {
    ide = standInVBE(p.vbe, std::move(options));
    // An empty vector of VARIANTs, lower bound 0 and no elements, stands for the host's custom
    // arguments. The caller owns it and destroys it after the call.
    SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
    ASSERT_EQ(extensibility->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom), S_OK);
    ::SafeArrayDestroy(custom);
  }
  void disconnect() {
    SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
    EXPECT_EQ(extensibility->OnDisconnection(ide::kDisconnectUserClosed, &custom), S_OK);
    ::SafeArrayDestroy(custom);
  }
  std::shared_ptr<ide::CommandBarControl> menuButton() {
    return p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  }

  // Declared first and so destroyed last: the COM pointers below are released while the apartment
  // still exists.
  ComApartment apartment;
  forms::ScriptedUser user;
  ProjectFixture p;
  addin::IHostedAddIn* hosted = nullptr;
  com::ComPtr<addin::IDTExtensibilityCom> extensibility;
  // Shares its name with the namespace, yet ide:: in the methods still means the namespace,
  // because name lookup before :: ignores variables.
  com::ComPtr<IDispatch> ide;
};

TEST_F(FormatterRoad, LeavesTheProjectAsKelmoraFormatDoes) {
  kelmora::testing::TempDir expected;
  for (const auto& entry : fs::directory_iterator(p.dir.path()))
    fs::copy_file(entry.path(), expected.path() / entry.path().filename());
  // The command line formats a copy taken before the add-in touches the project. The script below
  // changes no option in the windows, so these switches have to match the wizard's defaults or the
  // final comparison fails.
  ASSERT_EQ(runProgram(kelmoraProgram(), {L"format", L"-i", L"--remove-empty-lines", L"--tab-width", L"2",
                                          (expected.path() / "Module1.bas").wstring()}),
            0);

  p.activate("Module1");
  connect();
  ASSERT_EQ(menuButton()->Caption(), "Code Formatter");
  const std::string backup = (p.dir / "Module1_bak.bas").string();
  std::string mainCaption;
  // The caption is read in a step of the script, while the first window is open; after run() no
  // form is left to ask.
  user.call([&] { mainCaption = forms::Forms().at(0)->Caption(); })
      .click("CmdNext")
      .click("CmdFile")
      .saveDialog(backup)
      .click("CmdFmt")
      .click("CmdAdd")
      .click("CmdClose");
  menuButton()->Execute();
  user.run();
  EXPECT_EQ(mainCaption, "Vantrel [Project1]");
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_TRUE(forms::Forms().empty());
  EXPECT_EQ(slurp(backup), kModuleCode);

  // The write-back changes the module in memory, so the project is saved before its files are
  // compared. The backup is then dropped from the result, as the command line makes none.
  p.project->Save();
  auto after = filesOf(p.dir.path());
  after.erase("Module1_bak.bas");
  EXPECT_EQ(after, filesOf(expected.path()));
  disconnect();
  EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
}

// A workbook's document module, kept by the stand-in in files of its own; in
// the VBA editor's view it lives in the document, Book1.xlsm.
const std::string kDocumentModuleHead =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
    "Attribute VB_Name = \"ThisWorkbook\"\r\n"
    "Attribute VB_Base = \"0{7A3C5E10-2B4D-4F6A-8C9E-1D3F5B7A9C0E}\"\r\n"
    "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
    "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = True\r\n";
// The unindented bodies and the blank line give the formatter work to do, while the Attribute line
// inside Total must survive the write-back.
const std::string kDocumentModuleCode =
    "Option Explicit\r\n"
    "\r\n"
    "Public Property Get Total() As Long\r\n"
    "Attribute Total.VB_UserMemId = 0\r\n"
    "Total = 3\r\n"
    "End Property\r\n"
    "Private Sub Workbook_Open()\r\n"
    "If Total > 1 Then\r\n"
    "Debug.Print Total\r\n"
    "End If\r\n"
    "End Sub\r\n";

TEST_F(FormatterRoad, InTheVbaEditorADocumentModuleEndsAsKelmoraFormatOfItsExport) {
  const fs::path book = p.dir.path() / "book";
  fs::create_directories(book);
  writeFixture(book / "Book.vbp", "Type=Exe\r\nClass=ThisWorkbook; ThisWorkbook.cls\r\nName=\"VBAProject\"\r\n");
  writeFixture(book / "ThisWorkbook.cls", kDocumentModuleHead + kDocumentModuleCode);
  const auto project = p.vbe->VBProjects()->AddFromFile(book / "Book.vbp");
  // The script never picks a project or module, so the active project and the shown code pane are
  // what point the formatter at ThisWorkbook.
  p.vbe->ActiveVBProject(project);
  project->VBComponents()->Item("ThisWorkbook")->CodeModule()->CodePane()->Show();
  StandInOptions options;
  options.host = ide::HostKind::Vba;
  options.documentPath = (book / "Book1.xlsm").string();
  options.documentModules = {"ThisWorkbook"};
  connect(std::move(options));

  // What the user's version control holds: the module exported, formatted by kelmora.
  const auto vba = ide::lateBoundVBE(ide.get());
  // Taken through the late-bound wrapper rather than from p.vbe, so it shows the VBA editor's
  // view: the project's file is Book1.xlsm and not Book.vbp, and SaveAs throws.
  const auto component = vba->ActiveVBProject()->VBComponents()->Item("ThisWorkbook");
  EXPECT_EQ(component->Type(), 100);
  EXPECT_EQ(vba->ActiveVBProject()->FileName(), (book / "Book1.xlsm").string());
  const fs::path expected = book / "expected.cls";
  // Exported before the wizard runs, so the command line starts from the same unformatted text as
  // the add-in. The second export further down is compared with this one.
  component->Export(expected);
  ASSERT_EQ(runProgram(kelmoraProgram(),
                       {L"format", L"-i", L"--remove-empty-lines", L"--tab-width", L"2", expected.wstring()}),
            0);

  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((book / "ThisWorkbook_bak.cls").string())
      .click("CmdFmt")
      .click("CmdAdd")
      .click("CmdClose");
  menuButton()->Execute();
  user.run();
  // The streamed message is evaluated only when the expectation fails, which means there is a box,
  // so front() is not called on an empty list.
  EXPECT_TRUE(user.boxes().empty()) << user.boxes().front().Prompt;
  EXPECT_TRUE(forms::Forms().empty());
  const fs::path after = book / "after.cls";
  component->Export(after);
  EXPECT_EQ(slurp(after), slurp(expected)) << "the member attribute kept, the code formatted";
  EXPECT_EQ(slurp(book / "ThisWorkbook.cls"), kDocumentModuleHead + kDocumentModuleCode)
      << "the document is the user's to save";
  EXPECT_THROW(component->SaveAs(book / "ThisWorkbook.cls"), core::RuntimeError) << "the VBA editor has no SaveAs";
  disconnect();
}

// A project locked for viewing in the VBA editor: the formatter leaves it
// out with its one message and reads none of its modules.
TEST_F(FormatterRoad, InTheVbaEditorALockedProjectIsLeftOutWithItsMessage) {
  p.activate("Module1");
  const std::string before = slurp(p.dir / "Module1.bas");
  // Locking is a method of the in-memory project, not of the interface the fixture holds, hence
  // the cast. It comes before the click, so the formatter meets the project already locked.
  std::dynamic_pointer_cast<ide::MemoryProject>(p.project)->lockForViewing();
  StandInOptions options;
  options.host = ide::HostKind::Vba;
  options.documentPath = (p.dir / "Book1.xlsm").string();
  connect(std::move(options));
  // The message box is answered first and the window cancelled after it. Exactly one box may
  // appear, and the module's file must equal the copy read at the start.
  user.answer(forms::vbOK).click("cmdCancel");
  menuButton()->Execute();
  user.run();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].Prompt, ide::lockedProjectMessage("Project1"));
  EXPECT_EQ(slurp(p.dir / "Module1.bas"), before);
  disconnect();
}

// The save dialog answers in the system's text, as the common dialog does:
// the backup reaches a folder that only the code page spells.
TEST_F(FormatterRoad, BacksUpIntoAFolderOfTheCodePage) {
  // Stops the test at once under another code page, since the folder name and the text from
  // pathText are only meaningful under this one.
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  const fs::path folder = p.dir.path() / kCodePageFolder;
  fs::create_directories(folder);
  const fs::path backup = folder / "Module1_bak.bas";
  p.activate("Module1");
  connect();
  std::string status;
  // Goes only as far as the backup and closes without formatting. The status label is copied in a
  // step because its window is gone once run() returns.
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog(core::pathText(backup))
      .call([&] { status = forms::Forms().back()->findControl("Label1")->Caption(); })
      .click("CmdClose");
  menuButton()->Execute();
  user.run();
  EXPECT_TRUE(user.boxes().empty()) << user.boxes().front().Prompt;
  EXPECT_EQ(status, " Status: File--> " + core::pathText(backup) + " was saved successfully..");
  EXPECT_EQ(slurp(backup), kModuleCode);
  disconnect();
}

TEST_F(FormatterRoad, TheMenuClickArrivesWhateverConnectionPointsTheSourceOffers) {
  struct Row {
    const char* what;
    EventPoints points;
  };
  const Row rows[] = {
      {"found and listed, as the IDE's", EventPoints::kFindAndEnumerate},
      {"only found", EventPoints::kFindOnly},
      {"only listed", EventPoints::kEnumerateOnly},
      {"listed after another interface's", EventPoints::kOtherPointFirst},
  };
  p.activate("Module1");
  // All the rows use the one add-in object from SetUp, so this also checks that it can be
  // connected again after a disconnect.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StandInOptions options;
    options.eventPoints = row.points;
    connect(std::move(options));
    // Clicked with no steps queued, so the window must already be open when Execute returns. The
    // size is asserted because the next line reads at(0).
    menuButton()->Execute();
    ASSERT_EQ(forms::Forms().size(), 1u) << "the click showed the first window";
    EXPECT_EQ(forms::Forms().at(0)->Caption(), "Vantrel [Project1]");
    user.click("cmdCancel");
    user.run();
    EXPECT_TRUE(forms::Forms().empty());
    disconnect();
    // Checked after each disconnect, so a sink left behind is reported under the row that leaked
    // it.
    EXPECT_EQ(StandInCommandBarEvents::liveSinks(), 0) << "the sink was unadvised";
  }
}

TEST_F(FormatterRoad, AWriteBackFailingInsideTheIdeRestoresTheModule) {
  std::shared_ptr<ide::CodeModule> failing;
  StandInOptions options;
  // Swaps in the failing wrapper for Module1 and passes other modules through. The wrapper is made
  // once and kept, so repeated requests reach the same object and its state carries over between
  // calls.
  options.codeModule = [&](std::shared_ptr<ide::CodeModule> real) -> std::shared_ptr<ide::CodeModule> {
    if (real->Name() != "Module1") return real;
    if (!failing) failing = std::make_shared<kelmora::testing::FailingEdit>(std::move(real), 3);
    return failing;
  };
  p.activate("Module1");
  connect(std::move(options));
  std::vector<std::string> prompts;
  user.click("CmdNext")
      .click("CmdFile")
      .saveDialog((p.dir / "Module1_bak.bas").string())
      .click("CmdFmt")
      .click("CmdAdd")
      .answer(forms::vbOK)
      .call([&] {
        // Copies the prompts shown so far. Leaving the window raises the "Add code ..?" question
        // afterwards, which would otherwise be in the list too.
        for (const auto& box : user.boxes()) prompts.push_back(box.Prompt);
      })
      .click("CmdBack")
      .answer("Add code ..?", forms::vbYes);
  menuButton()->Execute();
  user.run();
  EXPECT_EQ(prompts, std::vector<std::string>{"errors occured while adding code to module.."})
      << "the failure inside the IDE's object was told";
  // Reads the real module beneath the wrapper. Lines joins the lines without a final break, so two
  // lines come back as "a\r\nb" and the closing "\r\n" is added to match the fixture's text.
  EXPECT_EQ(p.module("Module1")->Lines(1, p.module("Module1")->CountOfLines()) + "\r\n", kModuleCode)
      << "the module has its text as before the write-back";
  disconnect();
}

}  // namespace
}  // namespace kelmora::wine
