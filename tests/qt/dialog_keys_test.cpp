// The toolkit's keyboard rules on the Qt widgets: Alt+letter, Tab, Enter
// and Escape pressed on real windows of both add-ins reach the model's rules.
#include "platform/forms/dialog_keys.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "indexer/ui/frm_index_main.h"
#include "indexer/ui/frm_indexer.h"
#include "indexer/ui/frm_txt.h"
#include "indexer/ui/indexer_manager.h"
#include "platform/core/file_io.h"
#include "platform/htmlhelp/missing_help_viewer.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/indexer_ui/ui_support.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"
#include "windows/frm_abt.h"

namespace kelmora::qt::testing {
namespace {

namespace fs = std::filesystem;

class QtDialogKeys : public QtTest {
 protected:
  // Alt+letter to the window in front, as the user presses it.
  void alt(forms::Form& form, Qt::Key key) {
    QWidget* window = backend.window(form);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, Qt::AltModifier);
  }
  // The model's focus and the widget's focus agree.
  void expectFocus(forms::Form& form, const forms::Control& control, const char* what) {
    EXPECT_EQ(form.ActiveControl(), &control) << what;
    EXPECT_EQ(backend.control(QApplication::focusWidget()), &control) << what;
  }
  // One key stroke as the platform delivers it: to the window, which hands
  // it to its focus widget.
  void press(forms::Form& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(backend.window(form)->windowHandle(), key, modifiers);
  }
  // The user clicking into a control: its widget takes the focus.
  void focusOn(forms::Form& form, forms::Control& control) {
    QWidget* window = backend.window(form);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    backend.widget(control)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(form.ActiveControl(), &control) << control.displayName();
  }
  forms::Control* focusedControl() const { return backend.control(QApplication::focusWidget()); }

  // From every tab stop of the window, Tab goes on to the next stop and
  // Shift+Tab (Backtab, as X11 reports it) comes back, in the model and in
  // the widgets alike. Returns the stops in tab order.
  std::vector<std::string> expectTabLeavesEveryStop(forms::Form& form) {
    std::vector<forms::Control*> stops;
    for (forms::Control* c = forms::nextTabStop(form, nullptr); c && (stops.empty() || c != stops.front());
         c = forms::nextTabStop(form, c))
      stops.push_back(c);
    std::vector<std::string> names;
    for (forms::Control* stop : stops) {
      names.push_back(stop->displayName());
      focusOn(form, *stop);
      forms::Control* next = forms::nextTabStop(form, stop);
      press(form, Qt::Key_Tab);
      EXPECT_EQ(form.ActiveControl(), next) << "Tab from " << names.back();
      EXPECT_EQ(focusedControl(), next) << "the widgets' focus, Tab from " << names.back();
      press(form, Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(form.ActiveControl(), stop) << "Shift+Tab back to " << names.back();
      EXPECT_EQ(focusedControl(), stop) << "the widgets' focus, Shift+Tab back to " << names.back();
    }
    return names;
  }

  // Answers every message box with its default button while it lives, and
  // keeps the titles.
  void answerBoxes() {
    QObject::connect(&boxGuard_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == answered_) return;
      answered_ = box;
      boxes.push_back(box->windowTitle().toStdString());
      box->defaultButton() ? box->defaultButton()->click() : static_cast<QDialog*>(box)->reject();
    });
    boxGuard_.start(5);
  }
  std::vector<std::string> boxes;  // the titles of the boxes answered

 private:
  QTimer boxGuard_;
  QPointer<QMessageBox> answered_;
};

struct Manager : formatter::AddInManager {
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
  void Hide() override { loaded = false; }
};

// The formatter's first window on the fixture project, with `help` as its help viewer when given.
std::shared_ptr<formatter::frmMain> openMain(formatter::testing::ProjectFixture& p, Manager& manager,
                                             std::shared_ptr<htmlhelp::HelpViewer> help = nullptr) {
  p.activate("Module1");
  auto main = forms::newForm<formatter::frmMain>();
  main->VBInstance = p.vbe;
  main->ThisAddInMgr = &manager;
  main->context.services = p.services;
  if (help) main->context.services.help = std::move(help);
  main->Show();
  return main;
}

TEST_F(QtDialogKeys, FormatterWindowsSharedLetterAndEscape) {
  formatter::testing::ProjectFixture p;
  Manager manager;
  auto main = openMain(p, manager);
  bool checked = false;
  whenModal([&](QWidget*) {
    formatter::FrmFormatter& w = *main->formatterWindow();
    // "Only &Comments" and "&Close": each press moves the focus, nothing is toggled or closed.
    alt(w, Qt::Key_C);
    expectFocus(w, w.ChkNoCmnt, "first press");
    alt(w, Qt::Key_C);
    expectFocus(w, w.CmdClose, "second press");
    EXPECT_EQ(w.ChkNoCmnt.Value(), forms::vbUnchecked);
    EXPECT_TRUE(w.isShown());
    checked = true;
    alt(w, Qt::Key_B);          // << Go &Back
    if (w.isShown()) w.Hide();  // end the modal loop even when the key missed
  });
  alt(*main, Qt::Key_N);  // &Next   >>
  EXPECT_TRUE(checked);
  EXPECT_FALSE(main->formatterWindow()->IsLoaded());
  QWidget* window = backend.window(*main);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
  EXPECT_FALSE(manager.loaded) << "Escape is \"&Cancel\"";
}

struct IndexerManager : indexer::IndexerManager {
  bool ok = false;
  void bOK(bool value) override { ok = value; }
  void Hide() override {}
};

TEST_F(QtDialogKeys, StartWindowSharedAndUniqueLetters) {
  IndexerManager manager;
  auto start = forms::newForm<indexer::FrmIndex_Main>();
  start->ThisMgr = &manager;
  start->Show();
  alt(*start, Qt::Key_A);
  expectFocus(*start, start->Command2, "\"&Add Entry...\" shares A with \"&About..?\"");
  alt(*start, Qt::Key_A);
  expectFocus(*start, start->CmdAbt, "and on to the other");
  EXPECT_FALSE(forms::existingForm<windows::frmAbt>()) << "no about box";
  EXPECT_FALSE(manager.ok);
  alt(*start, Qt::Key_C);
  EXPECT_TRUE(manager.ok) << "\"&Create a New Index\" has C alone";
  EXPECT_EQ(start->myMode, 0);
}

TEST_F(QtDialogKeys, EditorTabAndTheSaveInTheInstructions) {
  IndexerManager manager;
  auto txt = forms::newForm<indexer::FrmTxt>();
  txt->load();
  txt->ShowTextEdit(nullptr, &manager);
  // While "&Save" is disabled the letter is the instruction label's alone: it passes the focus on.
  txt->Text1.SetFocus();
  alt(*txt, Qt::Key_S);
  expectFocus(*txt, txt->TBS, "the label's next tab stop");
  txt->CmdProc.Enabled(true);
  alt(*txt, Qt::Key_S);
  expectFocus(*txt, txt->CmdProc, "shared with the button: the focus goes there");
  EXPECT_TRUE(txt->isShown()) << "nothing saved or closed";

  ASSERT_TRUE(forms::input::selectTab(txt->TBS, 2).empty());
  auto* entry = widgetOf<QPlainTextEdit>(txt->txtHelp);
  ASSERT_NE(entry, nullptr);
  entry->setFocus();
  QTest::keyClicks(entry, "ab");
  QTest::keyClick(entry, Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "c");
  EXPECT_EQ(txt->txtHelp.Text(), "ab") << "Tab left the box; no tab character in the text";
  EXPECT_NE(txt->ActiveControl(), &txt->txtHelp);
  EXPECT_NE(QApplication::focusWidget(), entry);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  expectFocus(*txt, txt->txtHelp, "Shift+Tab comes back");
}

TEST_F(QtDialogKeys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  formatter::testing::ProjectFixture p;
  Manager manager;
  auto main = openMain(p, manager);
  answerBoxes();  // "Repeate formatting ..?" on the second opening
  int openings = 0;
  int saveDialogs = 0;
  const auto formatterRoad = [&] {
    whenModalForm([&] {
      formatter::FrmFormatter& w = *main->formatterWindow();
      ++openings;
      // No Default button here: Enter presses the focused one.
      whenModal<QFileDialog>([&](QFileDialog* dialog) {
        ++saveDialogs;
        dialog->reject();
      });
      focusOn(w, w.CmdFile);
      press(w, Qt::Key_Return);  // "&Select ..."
      focusOn(w, w.CmdBack);
      press(w, Qt::Key_Return);   // "<< Go &Back"
      if (w.isShown()) w.Hide();  // end the modal loop even when the key missed
    });
  };
  formatterRoad();
  focusOn(*main, main->Text1);
  press(*main, Qt::Key_Return);  // the Default "&Next   >>"
  EXPECT_EQ(openings, 1);
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_FALSE(main->formatterWindow()->IsLoaded()) << "Enter on \"<< Go &Back\" went back";

  // Back on the first window, "&Next   >>" has the focus: Enter presses it again.
  formatterRoad();
  EXPECT_EQ(focusedControl(), &main->CmdNext);
  press(*main, Qt::Key_Return);
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(boxes, std::vector<std::string>{"Repeate formatting ..?"});

  // A focused button other than the Default one is pressed instead of it.
  focusOn(*main, main->cmdCancel);
  press(*main, Qt::Key_Return);
  EXPECT_FALSE(manager.loaded) << "\"&Cancel\" hid the add-in";
  EXPECT_EQ(openings, 2);
}

TEST_F(QtDialogKeys, OneHelpBoxPerRequestAndTheClickAfterItDoesWhatItSays) {
  formatter::testing::ProjectFixture p;
  Manager manager;
  // As on a machine without a help viewer: each request is told in a box.
  auto main = openMain(p, manager, std::make_shared<htmlhelp::MissingHelpViewer>([](const std::string& message) {
                         forms::MsgBox(message, forms::vbExclamation, "Help viewer missing");
                       }));
  const fs::path chm = p.dir / "VerodezadOrid.chm";
  kelmora::testing::writeFixture(chm, "ITSF");
  main->context.help->path = chm.string();
  answerBoxes();
  bool closed = false;
  whenModalForm([&] {
    formatter::FrmFormatter& w = *main->formatterWindow();
    struct Request {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* what;
    };
    for (const Request r : {Request{Qt::Key_F1, Qt::NoModifier, "F1 on the focused button"},
                            Request{Qt::Key_H, Qt::AltModifier, "Alt+H (\"&Help\")"}}) {
      boxes.clear();
      focusOn(w, w.CmdHelp);
      press(w, r.key, r.modifiers);
      QTest::qWait(50);  // a second box would come up meanwhile
      EXPECT_EQ(boxes, std::vector<std::string>{"Help viewer missing"}) << r.what;
    }
    boxes.clear();
    QTest::mouseClick(backend.widget(w.CmdClose), Qt::LeftButton);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    closed = !w.IsLoaded();
    if (w.isShown()) w.Hide();  // end the modal loop even when the click missed
  });
  QTest::mouseClick(backend.widget(main->CmdNext), Qt::LeftButton);
  EXPECT_TRUE(closed) << "\"&Close\" closed the formatter window";
  EXPECT_FALSE(main->IsLoaded());
  EXPECT_FALSE(manager.loaded);
}

TEST_F(QtDialogKeys, WizardStagesLetTabAndShiftTabOutOfEveryControl) {
  kelmora::testing::TempDir dir;
  kelmora::testing::writeFixture(dir / "exclude.txt", "Timer\r\n");
  IndexerManager manager;
  auto wizard = std::make_shared<indexer::FrmIndexer>(indexer::testing::testServices(dir, dir / "exclude.txt"));
  wizard->load();
  wizard->CalleMgr = &manager;
  wizard->ShowIndexer(indexer::testing::ideWith(indexer::testing::writeFixtureProject(dir.path())));
  answerBoxes();  // "You have to create new Text file..." on entering stage 3
  using Stops = std::vector<std::string>;

  EXPECT_EQ(expectTabLeavesEveryStop(*wizard), (Stops{"TBS", "CmdProc", "CmdClose", "Command1"})) << "stage 1";
  ASSERT_TRUE(forms::input::selectTab(wizard->TBS, 2).empty());
  EXPECT_EQ(expectTabLeavesEveryStop(*wizard),
            (Stops{"TBS", "ChkExclLbl", "ChKExcFrame", "ChkExcShape", "ChkExcLine", "ChkExcMenu", "ChkExcToolbar",
                   "ChkFrm", "ChkMDI", "ChkPG", "ChkActiveXCtl", "ChkDOB", "ChkDsr", "ChkIDMap", "ChkAutoLoad",
                   "txtDefault", "CmdProc", "CmdClose", "Command1"}))
      << "stage 1, options";
  ASSERT_TRUE(forms::input::click(wizard->CmdProc).empty());  // &Analyse
  ASSERT_TRUE(forms::input::click(wizard->CmdNext).empty());

  ASSERT_EQ(wizard->Caption(), indexer::wizard_texts::kStage2);
  ASSERT_TRUE(forms::input::editText(wizard->Text1(0), (dir / "idx.h").string()).empty());
  ASSERT_TRUE(forms::input::editText(wizard->Text1(1), (dir / "idx.hcnf").string()).empty());
  EXPECT_EQ(expectTabLeavesEveryStop(*wizard), (Stops{"Text1(0)", "Command2(0)", "Text1(1)", "Command2(1)", "Text1(3)",
                                                      "Command2(3)", "txtModule", "CmdProc", "CmdClose", "Command1"}))
      << "stage 2";
  ASSERT_TRUE(forms::input::click(wizard->CmdProc).empty());  // &Create
  ASSERT_TRUE(forms::input::click(wizard->CmdNext).empty());

  ASSERT_EQ(wizard->Caption(), indexer::wizard_texts::kStage3);
  EXPECT_EQ(expectTabLeavesEveryStop(*wizard), (Stops{"Text1(2)", "Command2(2)", "cboDsr", "CboCtl", "txtHelp",
                                                      "CmdDef", "CmdDel", "CmdNext", "CmdClose", "Command1"}))
      << "stage 3";
  ASSERT_TRUE(forms::input::editText(wizard->Text1(2), (dir / "idx.txt").string()).empty());
  ASSERT_TRUE(forms::input::click(wizard->CmdNext).empty());

  ASSERT_EQ(wizard->Caption(), indexer::wizard_texts::kStage4);
  EXPECT_EQ(expectTabLeavesEveryStop(*wizard), (Stops{"TxtRV", "cmdRpt", "CmdProc", "CmdClose", "Command1"}))
      << "stage 4";
  // Enter on the focused "&Save" saves the project file: its dialog comes up.
  bool saveDialog = false;
  whenModal<QFileDialog>([&](QFileDialog* dialog) {
    saveDialog = true;
    dialog->reject();
  });
  focusOn(*wizard, wizard->CmdProc);
  press(*wizard, Qt::Key_Return);
  EXPECT_TRUE(saveDialog);
  EXPECT_EQ(boxes, std::vector<std::string>{"Kelmora"}) << "only the note of stage 3";
}

TEST_F(QtDialogKeys, EscapeClosesTheAboutBox) {
  auto abt = forms::theForm<windows::frmAbt>();
  whenModal([&](QWidget* modal) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
    QTest::keyClick(modal, Qt::Key_Escape);
    if (abt->IsLoaded()) abt->Hide();  // end the modal loop even when the key missed
  });
  abt->Show(forms::vbModal);
  EXPECT_FALSE(abt->IsLoaded());
}

}  // namespace
}  // namespace kelmora::qt::testing
