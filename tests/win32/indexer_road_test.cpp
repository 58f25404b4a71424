// The indexer's windows on the native backend: the start window's access
// keys, the wizard's four stages through its buttons' click messages and
// the system's file dialogs, and the text entry editor on the project file they saved. The
// files are the headless road's, over the same fixture project.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_launcher.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/win32_fixture.h"

namespace kelmora::win32::testing {
namespace {

using indexer::FrmIndexer;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

constexpr const char* kStage[] = {"Help Context ID Indexer :Stage 1 of 4", "Help Context ID Indexer :Stage 2 of 4",
                                  "Help Context ID Indexer :Stage 3 of 4", "Help Context ID Indexer :Stage 4 of 4"};

class IndexerRoad : public Win32Test {
 protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // The save dialog of a file picker. (Wine's save dialog does not ask
  // before creating a new file, though the picker's flags ask it to.)
  void saveAs(const std::string& name) { user.chooseFile("Save As", path(name)); }

  TempDir dir;
  std::filesystem::path vbp = writeFixtureProject(dir.path());
  std::shared_ptr<ide::VBE> vbe = ideWith(vbp);
  RecordingManager manager;
};

TEST_F(IndexerRoad, StartWindowSharedLetterMovesTheFocusOnly) {
  indexer::IndexerLauncher launcher(vbe, testServices(dir));
  const auto focusOn = [&](const char* name) {
    return [&, name] {
      forms::Form* front = forms::activeForm();
      forms::Control* c = front ? front->findControl(name) : nullptr;
      return c ? backend.handle(*c) : nullptr;
    };
  };
  user.waitUntil("the start window", [] { return topWindow("Help ID Indexer") != nullptr; })
      .call([] { lookAt(topWindow("Help ID Indexer"), "FrmIndex_Main"); })
      // "&Add Entry ..." and "&About..?" share A: the focus goes from one to the other.
      .key('A', NativeUser::kAlt)
      .focused(focusOn("Command2"))
      .key('A', NativeUser::kAlt)
      .focused(focusOn("CmdAbt"))
      .call([] { EXPECT_EQ(topWindow(""), nullptr) << "no about box"; })
      .key('N', NativeUser::kAlt);  // &Nothing .. Just Exit
  launcher.Show();
  EXPECT_FALSE(launcher.IsLoaded());
  EXPECT_FALSE(launcher.editor());
}

TEST_F(IndexerRoad, FourStagesAndTheEditor) {
  writeFixture(dir / "exclude.txt", "Timer\r\nTextBox\r\n");
  auto wizard = std::make_shared<FrmIndexer>(testServices(dir, dir / "exclude.txt"));
  wizard->load();
  wizard->CalleMgr = &manager;
  FrmIndexer& w = *wizard;
  const auto at2 = [&](int k) { return [&, k] { return backend.handle(w.Command2(static_cast<int16_t>(k))); }; };
  user.waitUntil("stage 1", [] { return topWindow(kStage[0]) != nullptr; })
      .call([&] { lookAt(backend.window(w), "FrmIndexer_stage1"); })
      .press(at(w.CmdProc))
      .waitUntil("the analysis", [&] { return w.CmdNext.Enabled(); })
      .call([&] { EXPECT_EQ(textOf(backend.handle(w.lblControls)), "Total Controls: 19"); })
      .press(at(w.CmdNext))
      .waitUntil("stage 2", [] { return topWindow(kStage[1]) != nullptr; })
      .press(at2(0));
  saveAs("idx.h");
  user.press(at2(1));
  saveAs("idx.hcnf");
  user.waitUntil("Create enabled", [&] { return IsWindowEnabled(backend.handle(w.CmdProc)); })
      .press(at(w.CmdProc))
      .waitUntil("the index files", [&] { return w.CmdNext.Enabled(); })
      .call([&] { lookAt(backend.window(w), "FrmIndexer_stage2"); })
      .press(at(w.CmdNext))
      .answer("Kelmora", IDOK)  // no text file yet
      .waitUntil("stage 3", [] { return topWindow(kStage[2]) != nullptr; })
      .press(at2(2));
  saveAs("idx.txt");
  user.waitUntil("Save enabled", [&] { return IsWindowEnabled(backend.handle(w.CmdProc)); })
      .call([&] { lookAt(backend.window(w), "FrmIndexer_stage3"); })
      .press(at(w.CmdProc))
      .answer("Kelmora", IDOK)  // File was saved successfully.
      .press(at(w.CmdNext))
      .waitUntil("stage 4", [] { return topWindow(kStage[3]) != nullptr; })
      .call([&] { lookAt(backend.window(w), "FrmIndexer_stage4"); })
      .press(at(w.CmdProc));
  saveAs("idx.icp");
  user.answer("Kelmora", IDOK)  // File was saved successfully.
      .press(at(w.CmdClose))
      .waitUntil("closed", [&] { return manager.hides > 0; });
  wizard->ShowIndexer(vbe);
  user.run();
  EXPECT_NE(slurp(dir / "idx.h").find("#define IDH_AAAN  1013\r\n"), std::string::npos);
  EXPECT_TRUE(slurp(dir / "idx.hcnf").starts_with("<P>frmMain</P>\r\n<C>fraOpts Frame IDH_AAAB</C>\r\n"));
  EXPECT_TRUE(slurp(dir / "idx.txt").starts_with(".topic  IDH_AAAA\r\n"));
  std::vector<std::string> said;
  for (const SeenBox& box : user.boxes())
    if (box.Title == "Kelmora") said.push_back(box.Text);
  EXPECT_EQ(said, (std::vector<std::string>{"You have to create new Text file for Text entries..",
                                            "File was saved successfully.", "File was saved successfully."}));
  wizard->Unload();

  // The editor opens the project file just saved.
  auto txt = forms::newForm<indexer::FrmTxt>();
  txt->load();
  user.waitUntil("the editor", [] { return topWindow("Help ID Indexer: Create /Modify Text Entries") != nullptr; })
      .press(at(txt->Command2))
      .chooseFile("Open", path("idx.icp"))
      .waitUntil("the project read", [&] { return txt->cboDsr.ListCount() > 0; })
      .call([&] { lookAt(backend.window(*txt), "FrmTxt"); })
      .press(at(txt->CmdClose))
      .waitUntil("closed", [&] { return manager.hides > 1 || !txt->isShown(); });
  txt->ShowTextEdit(nullptr, &manager);
  user.run();
  EXPECT_EQ(txt->cboDsr.List(0), "frmMain");
  if (txt->IsLoaded()) txt->Unload();
}

}  // namespace
}  // namespace kelmora::win32::testing
