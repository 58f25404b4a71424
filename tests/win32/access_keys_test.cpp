// Each window's access keys through real Alt+letter strokes: the letter's
// target takes the focus, a label passing it on to the tab stop after it
// (the instructions' "&Save" while the Save button is disabled), a letter
// two controls share moving between them; what a press activates is
// checked on the windows' roads.
#include <memory>
#include <string>
#include <vector>

#include "formatter/ui/frm_main.h"
#include "indexer/frm_indexer.h"
#include "indexfiles/frm_txt.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/win32_fixture.h"

namespace kelmora::win32::testing {
namespace {

using namespace kelmora::indexer::testing;

struct LetterCase {
  char letter;
  const char* focus;  // the control that has the focus after the stroke
};

class AccessKeys : public Win32Test {
 protected:
  // Queues each letter in turn for the window and checks where the focus went.
  void expectTargets(forms::Form& form, const std::vector<LetterCase>& cases) {
    for (const LetterCase& c : cases) {
      const std::string name = c.focus;
      user.key(static_cast<WORD>(c.letter), NativeUser::kAlt)
          .waitUntil(std::string("Alt+") + c.letter + " to " + name, [&form, name, this] {
            forms::Control* target = form.findControl(name);
            return target && GetFocus() == backend.handle(*target) && form.ActiveControl() == target;
          });
    }
  }

  kelmora::testing::TempDir dir;
  RecordingManager manager;
};

TEST_F(AccessKeys, TextEntryEditor) {
  auto txt = forms::newForm<indexfiles::FrmTxt>();
  txt->load();
  expectTargets(*txt, {
                          {'S', "TBS"},       // lblInfo's "&Save": the tab stop after the label
                          {'H', "Command1"},  // "&Help"
                          {'S', "TBS"},
                      });
  bool stillShown = false;
  user.call([&] {
    stillShown = txt->isShown();
    txt->Unload();
  });
  txt->ShowTextEdit(nullptr, &manager);
  user.run();
  EXPECT_TRUE(stillShown) << "nothing closed the window";
}

TEST_F(AccessKeys, IndexerWizardStageOne) {
  auto wizard = std::make_shared<indexer::FrmIndexer>(testServices(dir));
  user.answer("File not found..", IDNO);  // asked while the window loads: no exclude list stored
  wizard->load();
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(ideWith(writeFixtureProject(dir.path())));
  user.run();
  expectTargets(*wizard, {
                             {'H', "Command1"},  // "&Help"
                             {'A', "CmdProc"},   // "&Analyse", which also runs the analysis
                         });
  user.run();
  EXPECT_TRUE(wizard->CmdNext.Enabled()) << "Alt+A analysed the project";
  wizard->Unload();
}

}  // namespace
}  // namespace kelmora::win32::testing
