// The indexer's road inside the stand-in IDE: the start window and the
// wizard's analysis, index files and mapping module, through the library
// created by ProgID, against `kelmora index` on the same project.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/host_contract.h"
#include "ide/command_bars.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/core/path_text.h"
#include "platform/forms/form_registry.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/user_form_fixture.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// The order matters: both sides are read in it and compared place by place, and failure messages
// take the name from the same index.
const char* const kIndexFiles[] = {"idx.h", "idx.hcnf", "idx.txt", "ModMap.bas"};

std::vector<std::string> indexFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const char* name : kIndexFiles) files.push_back(slurp(folder / name));
  return files;
}

// The indexer created by ProgID, with this process's forms and `services`;
// `hosted` holds a reference for the caller to release.
com::ComPtr<addin::IDTExtensibility2Com> createIndexer(const common::AddinServices& services,
                                                       addin::IHostedAddIn*& hosted) {
  CLSID clsid{};
  void* raw = nullptr;
  if (::CLSIDFromProgID(L"Kelmora.ContextHelpIndexer", &clsid) != S_OK ||
      ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, addin::IHostedAddIn::kIid, &raw) != S_OK)
    return {};
  hosted = static_cast<addin::IHostedAddIn*>(raw);
  hosted->attachForms(forms::session());
  hosted->useServices(services);
  if (hosted->QueryInterface(addin::IDTExtensibility2Com::kIid, &raw) != S_OK) return {};
  return com::ComPtr<addin::IDTExtensibility2Com>::adopt(static_cast<addin::IDTExtensibility2Com*>(raw));
}

// The wizard's road through the library on the fixture project in `folder`
// gives the files that kelmora index gives on it in `cliFolder`. The save
// dialogs answer in the system's text, as the common dialog does.
void expectTheFilesOfKelmoraIndex(const fs::path& cliFolder, const fs::path& folder) {
  ComApartment apartment;
  ASSERT_EQ(regsvr32(false), 0);

  writeFixtureProject(cliFolder);
  writeFixture(cliFolder / "exclude.txt", "Timer\r\n");
  ASSERT_EQ(indexWithKelmora(cliFolder), 0);

  TempDir settings;
  writeFixture(folder / "exclude.txt", "Timer\r\n");
  const std::shared_ptr<ide::VBE> model = ideWith(writeFixtureProject(folder));
  forms::ScriptedUser user;
  addin::IHostedAddIn* hosted = nullptr;
  const auto office = createIndexer(testServices(settings, folder / "exclude.txt"), hosted);
  ASSERT_TRUE(office);
  const com::ComPtr<IDispatch> ide = standInVBE(model);
  SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_EQ(office->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom), S_OK);
  const auto button = model->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
  ASSERT_EQ(button->Caption(), "Help ID Indexer");

  const auto path = [&](const char* name) { return core::pathText(folder / name); };
  user.click("Command1");  // "&Create a New Index"
  user.selectTab("TBS", 2).click("ChkIDMap").click("ChkAutoLoad").click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(path("idx.h")).click({"Command2", 1}).saveDialog(path("idx.hcnf"));
  user.click({"Command2", 3}).saveDialog(path("ModMap.bas")).click("CmdProc");
  user.click("CmdNext").answer(forms::vbOK).click({"Command2", 2}).saveDialog(path("idx.txt"));
  user.click("CmdProc").answer(forms::vbOK);
  button->Execute();
  user.run();

  const std::vector<std::string> files = indexFiles(folder);
  for (size_t i = 0; i < files.size(); ++i) EXPECT_NE(files[i], "<missing>") << kIndexFiles[i] << " was written";
  EXPECT_EQ(files, indexFiles(cliFolder));
  EXPECT_EQ(model->ActiveVBProject()->VBComponents()->Item("ModMap")->FileName(), path("ModMap.bas"))
      << "the mapping module joined the project through the IDE's objects";

  EXPECT_EQ(office->OnDisconnection(ide::kDisconnectUserClosed, &custom), S_OK);
  EXPECT_EQ(model->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
  ::SafeArrayDestroy(custom);
  hosted->Release();
}

TEST(IndexerRoad, GivesTheFilesOfKelmoraIndex) {
  TempDir cliDir, dir;
  expectTheFilesOfKelmoraIndex(cliDir.path(), dir.path());
}

// The mapping module reaches the IDE's SaveAs, and the other files the
// disk, by the bytes of the code page; kelmora index takes the same folder
// from its wide command line.
TEST(IndexerRoad, InAFolderOfTheCodePageGivesTheFilesOfKelmoraIndex) {
  ASSERT_EQ(::GetACP(), 1252u) << "these cases are written for code page 1252";
  TempDir cliDir, dir;
  expectTheFilesOfKelmoraIndex(cliDir.path() / kCodePageFolder, dir.path() / kCodePageFolder);
}

// In the VBA editor a Click raised again while the start window waits for
// the user's choice is the same click: one start window, one action.
TEST(IndexerRoad, InTheVbaEditorAClickRaisedAgainDuringTheChoiceIsTheSameClick) {
  ComApartment apartment;
  ASSERT_EQ(regsvr32(false), 0);
  TempDir settings, folder;
  const std::shared_ptr<ide::VBE> model = ideWith(writeFixtureProject(folder.path()));
  forms::ScriptedUser user;
  addin::IHostedAddIn* hosted = nullptr;
  const auto office = createIndexer(testServices(settings, folder / "exclude.txt"), hosted);
  ASSERT_TRUE(office);
  StandInOptions options;
  options.host = ide::HostKind::Vba;
  const com::ComPtr<IDispatch> ide = standInVBE(model, std::move(options));
  SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_EQ(office->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom), S_OK);
  const auto button = model->CommandBars()->Item("Add-Ins")->Controls()->Item(1);

  size_t windowsAtTheChoice = 0;
  user.call([&] { button->Execute(); })
      .call([&] { windowsAtTheChoice = forms::Forms().size(); })
      .click("Command3");  // "&Nothing .. Just Exit"
  button->Execute();
  user.run();
  EXPECT_EQ(windowsAtTheChoice, 1u) << "the click raised again opened a second start window";
  EXPECT_TRUE(forms::Forms().empty());

  EXPECT_EQ(office->OnDisconnection(ide::kDisconnectUserClosed, &custom), S_OK);
  ::SafeArrayDestroy(custom);
  hosted->Release();
}

// The wizard in the VBA editor on a document's project with two UserForms:
// the header and configuration are those kelmora index gives on the same
// forms, the mapping module joins the project through VBComponents.Add and
// its code module (the editor has no SaveAs) and is exported, nothing of the
// document is saved, and the report names the document and the pop-ups.
TEST(IndexerRoad, InTheVbaEditorUserFormsGiveTheHeaderAndConfigurationOfKelmoraIndex) {
  ComApartment apartment;
  ASSERT_EQ(regsvr32(false), 0);
  TempDir cli, book, settings;
  writeUserFormProject(cli.path());
  const auto in = [&](const char* name) { return (cli / name).wstring(); };
  ASSERT_EQ(runProgram(kelmoraProgram(),
                       {L"index", in("VBAProject.vbp"), L"--header", in("idx.h"), L"--config", in("idx.hcnf"),
                        L"--text", in("idx.txt"), L"--module-name", L"ModMap", L"--module-file", in("ModMap.bas")}),
            0);

  const std::shared_ptr<ide::VBE> model = ideWith(writeUserFormProject(book.path()));
  writeFixture(book / "exclude.txt", "\r\n");
  const std::string formBefore = slurp(book / "UserForm1.frm");
  forms::ScriptedUser user;
  addin::IHostedAddIn* hosted = nullptr;
  const auto office = createIndexer(testServices(settings, book / "exclude.txt"), hosted);
  ASSERT_TRUE(office);
  StandInOptions options;
  options.host = ide::HostKind::Vba;
  options.documentPath = core::pathText(book / "Book1.xlsm");
  options.dispatchOnlyControls = {"ListBox1"};
  const com::ComPtr<IDispatch> ide = standInVBE(model, std::move(options));
  SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_EQ(office->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom), S_OK);
  const auto button = model->CommandBars()->Item("Add-Ins")->Controls()->Item(1);

  const auto path = [&](const char* name) { return core::pathText(book / name); };
  user.click("Command1");
  user.selectTab("TBS", 2).click("ChkIDMap").click("CmdProc").click("CmdNext");
  user.click({"Command2", 0}).saveDialog(path("idx.h")).click({"Command2", 1}).saveDialog(path("idx.hcnf"));
  user.click({"Command2", 3}).saveDialog(path("ModMap.bas")).click("CmdProc");
  user.click("CmdNext").answer(forms::vbOK).click({"Command2", 2}).saveDialog(path("idx.txt"));
  user.click("CmdProc").answer(forms::vbOK);
  user.click("CmdNext").click("cmdRpt").saveDialog(path("report.log")).answer(forms::vbOK);
  button->Execute();
  user.run();

  for (const char* name : {"idx.h", "idx.hcnf", "ModMap.bas"}) EXPECT_NE(slurp(book / name), "<missing>") << name;
  EXPECT_EQ(slurp(book / "idx.h"), slurp(cli / "idx.h"));
  EXPECT_EQ(slurp(book / "idx.hcnf"), slurp(cli / "idx.hcnf"));
  EXPECT_NE(slurp(book / "idx.txt"), "<missing>") << "the text pop-up file is still written";
  EXPECT_EQ(slurp(book / "ModMap.bas"), slurp(cli / "ModMap.bas")) << "the module exported";
  const auto mapping = model->ActiveVBProject()->VBComponents()->Item("ModMap");
  EXPECT_EQ(mapping->Type(), ide::kStdModule);
  EXPECT_TRUE(mapping->FileName().empty()) << "never saved: it lives in the document";
  EXPECT_EQ(slurp(book / "UserForm1.frm"), formBefore);
  const std::string report = slurp(book / "report.log");
  EXPECT_NE(report.find("Document: " + path("Book1.xlsm")), std::string::npos) << report;
  EXPECT_NE(report.find("What's This pop-ups do not work in Office"), std::string::npos) << report;
  EXPECT_NE(report.find("save the document"), std::string::npos) << report;
  EXPECT_NE(report.find("Ms Forms: 2"), std::string::npos) << report;

  EXPECT_EQ(office->OnDisconnection(ide::kDisconnectUserClosed, &custom), S_OK);
  ::SafeArrayDestroy(custom);
  hosted->Release();
}

}  // namespace
}  // namespace kelmora::wine
