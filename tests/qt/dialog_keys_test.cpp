// The toolkit's keyboard rules on the Qt widgets: Alt+letter, Tab and Escape
// pressed on real windows of both add-ins reach the model's rules.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/frm_main.h"
#include "indexfiles/frm_index_main.h"
#include "indexfiles/frm_txt.h"
#include "indexfiles/indexer_manager.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/qt/qt_fixture.h"
#include "windows/frm_abt.h"

namespace kelmora::qt::testing {
namespace {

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
    EXPECT_EQ(QApplication::focusWidget(), backend.widget(control)) << what;
  }
};

struct Manager : formatter::AddInManager {
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
  void Hide() override { loaded = false; }
};

TEST_F(QtDialogKeys, FormatterWindowsSharedLetterAndEscape) {
  formatter::testing::ProjectFixture p;
  p.activate("Module1");
  Manager manager;
  auto main = forms::newForm<formatter::frmMain>();
  main->VBInstance = p.vbe;
  main->ThisAddInMgr = &manager;
  main->Show();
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
    alt(w, Qt::Key_B);  // << Go &Back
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

struct IndexerManager : indexfiles::IndexerManager {
  bool ok = false;
  void bOK(bool value) override { ok = value; }
  void Hide() override {}
};

TEST_F(QtDialogKeys, StartWindowSharedAndUniqueLetters) {
  IndexerManager manager;
  auto start = forms::newForm<indexfiles::FrmIndex_Main>();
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
  auto txt = forms::newForm<indexfiles::FrmTxt>();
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
