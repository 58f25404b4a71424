// Each window's keys through real strokes: Tab and Shift+Tab round every
// stage's tab stops, and the access keys (Alt+letter), a table of
// every letter per window (per wizard stage): a button's or check box's own
// letter focuses and presses it, a label's or frame's passes the focus to
// the tab stop after it, a letter several controls share only moves the
// focus from one to the next, and a letter that no visible, enabled label,
// frame, button or check box owns does nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_launcher.h"
#include "indexfiles/project_file.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/win32_fixture.h"
#include "windows/frm_abt.h"

namespace kelmora::win32::testing {
namespace {

using indexer::FrmIndexer;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

constexpr const char* kStage[] = {"Help Context ID Indexer :Stage 1 of 4", "Help Context ID Indexer :Stage 2 of 4",
                                  "Help Context ID Indexer :Stage 3 of 4", "Help Context ID Indexer :Stage 4 of 4"};

// What the stroke does besides moving the focus.
enum Press {
  kFocusOnly,  // nothing else on the window changes
  kToggles,    // the focused check box changes its mark, nothing else changes
};

struct LetterCase {
  char letter;
  const char* focus;  // the control with the focus afterwards; null: the focus stays where it was
  Press press = kFocusOnly;
  int16_t index = -1;  // its element, in a control array
};

class AccessKeys : public Win32Test {
 protected:
  using FormOf = std::function<forms::Form&()>;

  // Strikes each letter in turn and checks where the focus went and that
  // nothing else changed on the window but the mark of a toggled check box.
  void expectTargets(forms::Form& form, const std::vector<LetterCase>& cases) {
    expectTargets([&form]() -> forms::Form& { return form; }, cases);
  }
  // The same on the window in front when each row's turn comes (one that a
  // stroke opened).
  void expectTargets(const FormOf& formOf, const std::vector<LetterCase>& cases) {
    for (const LetterCase& c : cases) {
      const std::string what = std::string("Alt+") + c.letter + " to " + (c.focus ? c.focus : "nowhere");
      struct Before {
        HWND focus = nullptr;
        forms::Control* active = nullptr;
        std::string state;
        bool checked = false;
      };
      auto before = std::make_shared<Before>();
      const auto target = [formOf, c] { return c.focus ? formOf().findControl(c.focus, c.index) : nullptr; };
      user.call([=, this] {
            before->focus = GetFocus();
            before->active = formOf().ActiveControl();
            before->state = shownState(formOf(), target());
            before->checked = target() && isChecked(*target());
          })
          .key(static_cast<WORD>(c.letter), NativeUser::kAlt)
          .waitUntil(what,
                     [=, this] {
                       if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return false;  // the stroke not taken yet
                       if (!c.focus) return GetFocus() == before->focus && formOf().ActiveControl() == before->active;
                       forms::Control* to = target();
                       if (!to || GetFocus() != backend.handle(*to) || formOf().ActiveControl() != to) return false;
                       return c.press != kToggles || isChecked(*to) != before->checked;
                     })
          .call([=, this] {
            pumpFor(60);  // a change the stroke made shows at the next pump
            EXPECT_EQ(shownState(formOf(), target()), before->state) << what << " changed something else";
            if (c.focus && c.press == kFocusOnly) {
              EXPECT_EQ(isChecked(*target()), before->checked) << what << " toggled it";
            }
            EXPECT_FALSE(inMenuMode()) << "releasing Alt after " << what << " entered the window's menu";
          });
    }
  }

  // Waits until the form's window is the active one.
  void waitInFront(const forms::Form& form, const std::string& what) {
    user.waitUntil(what, [&form, this] {
      HWND window = backend.window(form);
      return window && GetActiveWindow() == window;
    });
  }

  // Clicks into the control and waits for its focus.
  void clickInto(const forms::Control& control) { user.click(at(control)).focused(at(control)); }

  // The window's menu takes the keys (a lone Alt enters it).
  static bool inMenuMode() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
  }

  bool isChecked(const forms::Control& c) const {
    return c.Kind() == forms::ControlKind::CheckBox &&
           SendMessageW(backend.handle(c), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // What a press may change, as the native windows show it: the window in
  // front, and each control's text, mark, visibility and enabled state (the
  // mark of `exempt` left out).
  std::string shownState(const forms::Form& form, const forms::Control* exempt) const {
    std::string state = "in front: " + textOf(GetActiveWindow());
    for (const forms::Control* c : form.Controls()) {
      HWND h = backend.handle(*c);
      if (!h) continue;
      state += "\n" + c->displayName() + (IsWindowVisible(h) ? "" : " hidden") +
               (IsWindowEnabled(h) ? "" : " disabled") + " \"" + textOf(h) + "\"";
      if (c->Kind() == forms::ControlKind::CheckBox && c != exempt) state += isChecked(*c) ? " [x]" : " [ ]";
    }
    return state;
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  kelmora::testing::TempDir dir;
  RecordingManager manager;
};

class WizardKeys : public AccessKeys {
 protected:
  WizardKeys() {
    user.answer("File not found..", IDNO);  // asked while the window loads: no exclude list stored
    wizard->load();
    wizard->CalleMgr = &manager;
    wizard->ShowIndexer(ideWith(writeFixtureProject(dir.path())));
    user.run();
    waitInFront(w, "stage 1");
  }

  bool enabled(const forms::Control& c) const { return IsWindowEnabled(backend.handle(c)) != FALSE; }
  bool onStage(int stage) const { return w.Stage == stage && topWindow(kStage[stage]) != nullptr; }

  std::shared_ptr<FrmIndexer> wizard = std::make_shared<FrmIndexer>(testServices(dir));
  FrmIndexer& w = *wizard;
};

TEST_F(WizardKeys, StageOneOnBothTabs) {
  // The information tab: the tabs' captions own no letter, the options' boxes are hidden.
  expectTargets(w, {
                       {'H', "Command1"},  // "&Help", which has no action
                       {'I', nullptr},     // "&Informations"
                       {'O', nullptr},     // "&Options"
                       {'N', nullptr},     // "&Next" is disabled until an analysis
                       {'L', nullptr},     // "&Labels" is on the hidden tab
                   });
  // Tab from "&Help" round to the tab strip; Right shows the options.
  user.key(VK_TAB)
      .focused(at(w.TBS))
      .key(VK_RIGHT)
      .waitUntil("the options tab", [&] { return IsWindowVisible(backend.handle(w.ChkExclLbl)) != FALSE; })
      .call([&] { lookAt(backend.window(w), "FrmIndexer_stage1_options"); });
  expectTargets(w, {{'L', "ChkExclLbl", kToggles}});
  // Releasing Alt after the letter leaves the window taking keys, not in its menu.
  user.key(VK_SPACE).waitUntil("Space ticks \"&Labels\" again", [&] { return isChecked(w.ChkExclLbl); });
  expectTargets(w, {
                       {'F', "ChKExcFrame"},  // "&Frames" and "&Forms" share F
                       {'F', "ChkFrm"},
                       {'F', "ChKExcFrame"},
                       {'S', "ChkExcShape", kToggles},
                       {'M', "ChkExcMenu"},  // "&Menus", "&MDI Form" and "Add a &Module ..." share M
                       {'M', "ChkMDI"},
                       {'M', "ChkIDMap"},
                       {'M', "ChkExcMenu"},
                       {'T', "ChkExcToolbar", kToggles},
                       {'D', "ChkDsr", kToggles},
                       {'A', "CmdProc"},  // "&ActiveX Docs" and "&Analyse" share A: nothing is analysed
                       {'A', "ChkDOB"},
                       {'A', "CmdProc"},
                       {'P', nullptr},  // "Property Pages", "ActiveX Controls" and "Lines" have none
                       {'H', "Command1"},
                   });
  user.key('C', NativeUser::kAlt).waitUntil("Alt+C: \"&Close\" hides the indexer", [&] { return manager.hides == 1; });
  user.run();
  EXPECT_EQ(w.ChkExclLbl.Value(), forms::vbChecked);
  EXPECT_EQ(w.ChkDsr.Value(), forms::vbChecked);
  EXPECT_FALSE(w.IsAnalysed);
}

// The path boxes discard every key but the arrows; Tab and the window's
// letters still lead out of them. Each table of a shared letter starts from
// a focus set by the mouse.
TEST_F(WizardKeys, StagesTwoToFour) {
  user.key('A', NativeUser::kAlt)
      .waitUntil("Alt+A: \"&Analyse\"", [&] { return w.IsAnalysed && enabled(w.CmdNext); })
      .key('N', NativeUser::kAlt)
      .waitUntil("Alt+N: stage 2", [&] { return onStage(1); });
  // Without both paths "&Create" is disabled: the frame's letter leads to its first path box.
  expectTargets(w, {
                       {'H', "Command1"},
                       {'N', nullptr},                 // "&Next" waits for the index files
                       {'A', nullptr},                 // "&Analyse" was stage 1's
                       {'C', "Text1", kFocusOnly, 0},  // "&Create Index File"
                   });
  user.key(VK_TAB).focused(at(w.Command2(0)));  // out of the path box to its own "...."
  user.run();
  user.call([&] {
        w.Text1(0).Text(path("idx.h"));
        w.Text1(1).Text(path("idx.hcnf"));
      })
      .waitUntil("Create enabled", [&] { return enabled(w.CmdProc); });
  clickInto(w.txtModule);
  expectTargets(w, {
                       {'C', "CmdProc"},  // the frame and "&Create" share C: nothing is created
                       {'C', "Text1", kFocusOnly, 0},
                   });
  clickInto(w.txtModule);
  user.key('B', NativeUser::kAlt)
      .waitUntil("Alt+B: back to stage 1", [&] { return onStage(0); })
      .key('N', NativeUser::kAlt)
      .waitUntil("Alt+N: stage 2 again", [&] { return onStage(1); })
      .press(at(w.CmdProc))
      .waitUntil("the index files", [&] { return w.IsIndexed && enabled(w.CmdNext); })
      .key('N', NativeUser::kAlt)
      .answer("Kelmora", IDOK)  // no text file yet
      .waitUntil("Alt+N: stage 3", [&] { return onStage(2); });
  expectTargets(w, {
                       {'H', "Command1"},
                       {'C', nullptr},  // stage 2's frame and button are hidden
                       {'F', nullptr},  // stage 4's frame too
                   });
  user.key('D', NativeUser::kAlt)
      .answer("Update files..?", IDNO)  // "Set &Default" asks before it changes the index
      .focused(at(w.CmdDef));
  // Without a text file "&Save" is disabled: the instructions' "&Save" leads to the path box.
  expectTargets(w, {{'S', "Text1", kFocusOnly, 2}});
  clickInto(w.txtHelp);
  user.key('B', NativeUser::kAlt)
      .waitUntil("Alt+B: back to stage 2", [&] { return onStage(1); })
      .key('N', NativeUser::kAlt)
      .answer("Kelmora", IDOK)
      .waitUntil("Alt+N: stage 3 again", [&] { return onStage(2); })
      .call([&] { w.Text1(2).Text(path("idx.txt")); })
      .waitUntil("Save enabled", [&] { return enabled(w.CmdProc); });
  clickInto(w.txtHelp);
  expectTargets(w, {
                       {'S', "CmdProc"},  // the instructions and "&Save" share S: nothing is saved
                       {'S', "Text1", kFocusOnly, 2},
                   });
  clickInto(w.txtHelp);
  user.key('N', NativeUser::kAlt).waitUntil("Alt+N: stage 4", [&] { return onStage(3); });
  expectTargets(w, {
                       {'H', "Command1"},
                       {'F', "TxtRV"},    // "&Finished Indexing": the report
                       {'S', "CmdProc"},  // the instructions and "&Save" share S
                       {'S', "TxtRV"},    // the tab stop after the instructions
                       {'N', nullptr},    // "&Next" is disabled on the last stage
                       {'D', nullptr},    // "Set &Default" is on stage 3's panel
                   });
  user.key('R', NativeUser::kAlt)
      .cancelDialog("Save As")  // "Save &Report" asks for the log file
      .focused(at(w.cmdRpt))
      .key('C', NativeUser::kAlt)
      .waitUntil("Alt+C: \"&Close\" hides the indexer", [&] { return manager.hides == 1; });
  user.run();
  EXPECT_FALSE(std::filesystem::exists(dir / "idx.txt")) << "\"&Save\" was never pressed";
}

// Tab and Shift+Tab lead round each stage's tab stops and out of each of
// its controls (stage 1 on both tabs).
TEST_F(WizardKeys, TabLeavesEveryControlOnEachStage) {
  expectTabRound(w);
  user.run();
  user.clickTab(at(w.TBS), 1).waitUntil("the options tab", [&] {
    return IsWindowVisible(backend.handle(w.ChkExclLbl));
  });
  user.run();
  expectTabRound(w);
  user.press(at(w.CmdProc))  // "&Analyse" shares its letter with "&ActiveX Docs" here
      .waitUntil("the analysis", [&] { return w.IsAnalysed && enabled(w.CmdNext); })
      .key('N', NativeUser::kAlt)
      .waitUntil("Alt+N: stage 2", [&] { return onStage(1); });
  clickInto(w.txtModule);  // "&Next" had the focus and waits for the index files
  user.run();
  expectTabRound(w);
  user.call([&] {
        w.Text1(0).Text(path("idx.h"));
        w.Text1(1).Text(path("idx.hcnf"));
      })
      .press(at(w.CmdProc))
      .waitUntil("the index files", [&] { return w.IsIndexed && enabled(w.CmdNext); })
      .key('N', NativeUser::kAlt)
      .answer("Kelmora", IDOK)  // no text file yet
      .waitUntil("Alt+N: stage 3", [&] { return onStage(2); });
  clickInto(w.txtHelp);
  user.run();
  expectTabRound(w);
  user.key('N', NativeUser::kAlt).waitUntil("Alt+N: stage 4", [&] { return onStage(3); });
  clickInto(w.TxtRV);  // "&Next" is disabled on the last stage
  user.run();
  expectTabRound(w);
  user.key('C', NativeUser::kAlt).waitUntil("Alt+C: \"&Close\" hides the indexer", [&] { return manager.hides == 1; });
  user.run();
}

TEST_F(AccessKeys, TextEntryEditor) {
  writeFixture(dir / "a.hcnf", "<P>frmA</P>\r\n<C>cmdA CommandButton IDH_AAAB</C>\r\n<C>txtA TextBox IDH_AAAC</C>\r\n");
  writeFixture(dir / "a.h", "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAC  1002\r\n");
  writeFixture(dir / "a.txt", ".topic  IDH_AAAA\r\nDefault text\r\n.topic  IDH_AAAB\r\nButton text\r\n");
  indexfiles::saveProjectFile(
      dir / "a.icp", "1/2/2026",
      {"Demo", path("Demo.vbp"), path("a.h"), path("a.hcnf"), path("a.txt"), "ModMap", path("ModMap.bas")});
  auto txt = forms::newForm<indexer::FrmTxt>();
  txt->load();
  txt->ShowTextEdit(nullptr, &manager);
  waitInFront(*txt, "the editor");
  // Opened: "&Save" disabled, the entry panel hidden.
  expectTargets(*txt, {
                          {'S', "TBS"},       // lblInfo's "&Save": the tab stop after the label
                          {'H', "Command1"},  // "&Help"
                          {'D', nullptr},     // "Set &Default" is on the hidden tab
                      });
  user.press(at(txt->Command2)).chooseFile("Open", path("a.icp")).waitUntil("the index read", [&] {
    return txt->cboDsr.ListCount() > 0 && IsWindowEnabled(backend.handle(txt->CmdProc));
  });
  expectTargets(*txt, {
                          {'S', "CmdProc"},  // the instructions and "&Save" share S: nothing is saved
                          {'S', "TBS"},
                      });
  user.run();
  expectTabRound(*txt);
  user.key(VK_RIGHT, 0, at(txt->TBS))
      .waitUntil("the entries tab", [&] { return IsWindowVisible(backend.handle(txt->cboDsr)) != FALSE; })
      .call([&] { txt->CboCtl.ListIndex(0); })
      .waitUntil("Set Default enabled", [&] { return IsWindowEnabled(backend.handle(txt->CmdDef)) != FALSE; });
  user.run();
  expectTabRound(*txt);  // the designer and control lists and the entry box
  expectTargets(*txt, {
                          {'H', "Command1"},
                          {'S', "TBS"},  // from the last tab stop round to the instructions
                          {'S', "CmdProc"},
                      });
  user.key('D', NativeUser::kAlt)
      .answer("Update files..?", IDNO)  // "Set &Default" asks before it changes the index
      .focused(at(txt->CmdDef))
      .key('C', NativeUser::kAlt)
      .waitUntil("Alt+C: \"&Close\" closes the editor", [&] { return !txt->IsLoaded(); });
  user.run();
  EXPECT_EQ(txt->CboCtl.List(0), "cmdA");
  EXPECT_EQ(manager.hides, 1);
}

// The selection window's letters, then the formatter window's over it: while
// that one is modal, the window behind owns no letter.
TEST_F(AccessKeys, FormatterWindows) {
  struct Manager : formatter::AddInManager {
    bool loaded = true;
    bool IsLoaded() const override { return loaded; }
    void Hide() override { loaded = false; }
  } formatterManager;
  formatter::testing::ProjectFixture p;
  p.activate("Module1");
  auto main = forms::newForm<formatter::frmMain>();
  main->VBInstance = p.vbe;
  main->ThisAddInMgr = &formatterManager;
  main->context.services = p.services;
  main->context.libraryFolder = p.dir.path();
  const FormOf formatterWindow = [&]() -> forms::Form& { return *main->formatterWindow(); };
  const auto formatterControl = [&](forms::Control& (*pick)(formatter::FrmFormatter&)) -> NativeUser::Target {
    return [&, pick] { return main->formatterWindow() ? backend.handle(pick(*main->formatterWindow())) : nullptr; };
  };
  main->Show();
  waitInFront(*main, "the selection window");
  expectTargets(*main, {{'M', nullptr}});  // the label "Module  to Format :" has none
  user.key('A', NativeUser::kAlt)
      .waitUntil("Alt+A: the about box", [] { return forms::existingForm<windows::frmAbt>() != nullptr; })
      .key(VK_ESCAPE)
      .waitUntil("the about box closed", [] { return !forms::existingForm<windows::frmAbt>(); })
      .focused(at(main->CmdAbt))
      .key('N', NativeUser::kAlt)
      .waitUntil("Alt+N: the formatter window",
                 [&] {
                   auto shown = main->formatterWindow();
                   return shown && GetActiveWindow() == backend.window(*shown);
                 })
      .key('H', NativeUser::kAlt)
      .answer("Help file missing..", IDNO)
      .focused(formatterControl([](formatter::FrmFormatter& w) -> forms::Control& { return w.CmdHelp; }));
  expectTargets(formatterWindow, {
                                     {'C', "ChkNoCmnt"},  // "Only &Comments" and "&Close" share C
                                     {'C', "CmdClose"},
                                     {'F', nullptr},  // "&Format Code" and "&Add to Module" wait for a backup
                                     {'A', nullptr},  //   (and "&About ..?" is the selection window's)
                                     {'N', nullptr},  // "&Next   >>" too
                                     {'T', nullptr},  // "S&top" shows only while a run goes on
                                 });
  user.key('S', NativeUser::kAlt)
      .cancelDialog("Save As")  // "&Select ..." asks for the backup file
      .focused(formatterControl([](formatter::FrmFormatter& w) -> forms::Control& { return w.CmdFile; }))
      .key('B', NativeUser::kAlt)
      .waitUntil("Alt+B: back to the selection window",
                 [&] {
                   auto shown = main->formatterWindow();
                   return (!shown || !shown->isShown()) && GetActiveWindow() == backend.window(*main);
                 })
      .key('C', NativeUser::kAlt)
      .waitUntil("Alt+C: \"&Cancel\" ends the add-in", [&] { return !formatterManager.loaded; });
  user.run();
}

TEST_F(AccessKeys, IndexerStartWindow) {
  indexer::IndexerLauncher launcher(ideWith(writeFixtureProject(dir.path())), testServices(dir));
  const FormOf start = []() -> forms::Form& { return *forms::activeForm(); };
  user.waitUntil("the start window", [] {
    HWND window = topWindow("Help ID Indexer");
    return window && GetActiveWindow() == window;
  });
  expectTargets(start, {
                           {'A', "Command2"},  // "&Add Entry ..." and "&About..?" share A
                           {'A', "CmdAbt"},
                           {'W', nullptr},  // the heading "What you wish to do..?" has none
                       });
  user.key('C', NativeUser::kAlt)
      .answer("File not found..", IDNO)  // asked by the wizard while it loads
      .waitUntil("Alt+C: \"&Create a New Index\" opens the wizard", [] { return topWindow(kStage[0]) != nullptr; });
  launcher.Show();
  user.run();
  EXPECT_TRUE(launcher.wizard());
}

TEST_F(AccessKeys, AboutBoxOwnsNone) {
  auto abt = forms::theForm<windows::frmAbt>();
  abt->setTitle("Help ID Indexer");
  abt->setWarning(" Warning: Author can not be held responsible for any code loss.", 0x800080, 0xFFFFFF);
  waitInFront(*abt, "the about box");
  expectTargets(*abt, {{'H', nullptr}, {'V', nullptr}, {'W', nullptr}});
  user.call([&] { EXPECT_TRUE(abt->isShown()) << "a letter closed the box"; }).key(VK_ESCAPE);
  abt->Show(forms::vbModal);
  EXPECT_TRUE(user.done());
  EXPECT_FALSE(abt->IsLoaded());
}

}  // namespace
}  // namespace kelmora::win32::testing
