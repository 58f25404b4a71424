// The indexer's road inside the stand-in IDE through the library's own
// native windows, owned by the IDE's main window: the start window by its
// access key, the wizard's tab strip by the mouse, its buttons by their
// click messages and the system's file dialogs. The files are those of
// `kelmora index` on the same project.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "indexer/ui/frm_indexer.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/caption_fit.h"
#include "tests/wine/ide_windows.h"

namespace kelmora::wine {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using win32::testing::lookAt;
using namespace kelmora::indexer::testing;
namespace texts = indexer::wizard_texts;

// Drives the indexer's wizard through real windows and compares the files it writes with those the
// command line writes for an identical project in a second folder. Targets are looked up again at
// each use, so a script can name windows that do not exist yet and wait for them. The steps are
// queued first, then the menu click opens the start window and run() plays them. These names are
// both what the wizard is told to save and what is compared.
const char* const kIndexFiles[] = {"idx.h", "idx.hcnf", "idx.txt", "ModMap.bas"};

// Keeps the order of kIndexFiles, so entry i of two results is the same file and the vectors
// compare directly.
std::vector<std::string> indexFiles(const TempDir& dir) {
  std::vector<std::string> files;
  for (const char* name : kIndexFiles) files.push_back(slurp(dir / name));
  return files;
}

// A null handle counts as unchecked, so this can be polled before the box exists.
bool checked(HWND box) { return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class IdeIndexerRoad : public IdeWindows {
 protected:
  NativeUser::Target stage(std::string_view caption) { return window(std::string(caption)); }
  // Queues the dialog's answer on the same script as the other steps. It returns nothing, so a
  // chain of steps ends before it and starts again from user.
  void saveAs(const char* name) { user.chooseFile("Save As", (dir / name).string()); }

  TempDir dir;
};

TEST_F(IdeIndexerRoad, OwnedWindowsGiveTheFilesOfKelmoraIndex) {
  TempDir cliDir;
  writeFixtureProject(cliDir.path());
  // Both folders get the same exclude list as well as the same project; a difference in either
  // would show up as differing index files.
  writeFixture(cliDir / "exclude.txt", "Timer\r\n");
  ASSERT_EQ(indexWithKelmora(cliDir.path()), 0);

  writeFixture(dir / "exclude.txt", "Timer\r\n");
  connect(L"Kelmora.ContextHelpIndexer", ideWith(writeFixtureProject(dir.path())),
          testServices(dir, dir / "exclude.txt"));
  ASSERT_EQ(menuButton()->Caption(), "Help ID Indexer");

  const auto start = window("Help ID Indexer");
  const auto stage1 = stage(texts::kStage1), stage2 = stage(texts::kStage2), stage3 = stage(texts::kStage3),
             stage4 = stage(texts::kStage4);
  // nth tells apart controls with the same caption: stage 2 has three "...." buttons, and 0, 1 and
  // 2 choose idx.h, idx.hcnf and ModMap.bas.
  const auto in = [](NativeUser::Target w, std::string caption, int nth = 0) { return control(w, caption, nth); };
  // Returns a condition to poll rather than an answer. The target is resolved on each call, and a
  // window not yet there counts as disabled.
  const auto enabled = [](NativeUser::Target target) {
    return [target] { return target() && IsWindowEnabled(target()); };
  };
  user.waitUntil("the start window", [&] { return start() != nullptr; })
      .call([&] { expectOwnedByTheIde(start()); })
      .key('C', NativeUser::kAlt)  // "&Create a New Index"
      .waitUntil("stage 1", [&] { return stage1() != nullptr; })
      .call([&] {
        expectOwnedByTheIde(stage1());
        EXPECT_EQ(start(), nullptr) << "the start window made way for the wizard";
      })
      .clickTab(controlOfClass(stage1, WC_TABCONTROLA), 1)
      .press(in(stage1, "Add a &Module to project listing all the ID Mappings"))
      .press(in(stage1, "Create Procedures in each Designer to load  each"))
      .waitUntil("both options",
                 [&] {
                   // Both boxes must report their checks before the analysis is started, so that
                   // it runs with the two options on.
                   return checked(in(stage1, "Add a &Module to project listing all the ID Mappings")()) &&
                          checked(in(stage1, "Create Procedures in each Designer to load  each")());
                 })
      .call([&] { lookAt(stage1(), "FrmIndexer_stage1_in_ide"); })
      .press(in(stage1, std::string(texts::kAnalyse)))
      .waitUntil("the analysis", enabled(in(stage1, std::string(texts::kNext))))
      .key('N', NativeUser::kAlt)
      .waitUntil("stage 2", [&] { return stage2() != nullptr; })
      .press(in(stage2, "....", 0));
  saveAs("idx.h");
  user.press(in(stage2, "....", 1));
  saveAs("idx.hcnf");
  user.press(in(stage2, "....", 2));
  saveAs("ModMap.bas");
  // Waits for the button to become enabled after the three paths are chosen, since pressing it
  // earlier would not start the run.
  user.waitUntil("Create enabled", enabled(in(stage2, std::string(texts::kCreate))))
      .press(in(stage2, std::string(texts::kCreate)))
      .waitUntil("the index files", enabled(in(stage2, std::string(texts::kNext))))
      .press(in(stage2, std::string(texts::kNext)))
      .answer("Kelmora", IDOK)  // no text file yet
      .waitUntil("stage 3", [&] { return stage3() != nullptr; })
      .press(in(stage3, "....", 0));
  saveAs("idx.txt");
  user.waitUntil("Save enabled", enabled(in(stage3, std::string(texts::kSave))))
      .press(in(stage3, std::string(texts::kSave)))
      .answer("Kelmora", IDOK)  // File was saved successfully.
      .press(in(stage3, std::string(texts::kNext)))
      .waitUntil("stage 4", [&] { return stage4() != nullptr; })
      .press(in(stage4, std::string(texts::kClose)))
      .waitUntil("the wizard closed", [&] { return stage4() == nullptr; });
  menuButton()->Execute();
  user.run();

  const std::vector<std::string> files = indexFiles(dir);
  // slurp gives "<missing>" for an absent file, so if neither side had written idx.txt the vectors
  // would still be equal. This loop rules that out before the comparison.
  for (size_t i = 0; i < files.size(); ++i) EXPECT_NE(files[i], "<missing>") << kIndexFiles[i] << " was written";
  EXPECT_EQ(files, indexFiles(cliDir));
  // Equal files do not show that the module was added to the project, so the component is looked
  // up by name and its path checked.
  EXPECT_EQ(vbe->ActiveVBProject()->VBComponents()->Item("ModMap")->FileName(), (dir / "ModMap.bas").string())
      << "the mapping module joined the project through the IDE's objects";
  disconnect();
  EXPECT_EQ(vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
}

}  // namespace
}  // namespace kelmora::wine
