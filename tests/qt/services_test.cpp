/*
 * Tests the Qt backend's message boxes, modal forms, event pumping, hourglass cursor and file
 * dialogs through the forms calls a program makes. A modal call blocks in a nested event loop, so
 * a test first arms an answer with whenModal and then makes the call; the answer runs inside it,
 * reads the widget and closes it. What the answer saw is carried out in locals captured by
 * reference and checked once the call has returned. An answer that left its dialog open would keep
 * the call from returning.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime_error.h"
#include "tests/forms/test_window.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelmora::qt::testing {
namespace {

using forms::testing::FrmTest;

class QtServices : public QtTest {};

// One message box: the style passed in, what the Qt box must show for it, the button to press and
// the result that press must give. In several rows `press` is not the default button, so a result
// that merely followed the default would fail.
struct BoxCase {
  int32_t style;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  QMessageBox::StandardButton press;
  forms::VbMsgBoxResult result;
};

TEST_F(QtServices, MessageBoxesShowIconButtonsAndTitle) {
  // A style adds up a button set, an icon and the position of the default button. vbDefaultButton3
  // on Yes, No, Cancel makes Cancel the default; with no such flag it is the first button.
  // vbRetryCancel alone names no icon, hence NoIcon.
  const BoxCase cases[] = {
      {forms::vbOKOnly | forms::vbExclamation, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok,
       forms::vbOK},
      {forms::vbOKOnly | forms::vbInformation, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
       QMessageBox::Ok, forms::vbOK},
      {forms::vbYesNo | forms::vbQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
       QMessageBox::No, forms::vbNo},
      {forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton3, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Yes, forms::vbYes},
      {forms::vbOKCancel | forms::vbCritical | forms::vbDefaultButton2, QMessageBox::Critical,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel, forms::vbCancel},
      {forms::vbRetryCancel, QMessageBox::NoIcon, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
       QMessageBox::Retry, forms::vbRetry},
      {forms::vbAbortRetryIgnore | forms::vbExclamation, QMessageBox::Warning,
       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort, QMessageBox::Ignore,
       forms::vbIgnore},
  };
  for (const BoxCase& c : cases) {
    // Declared inside the loop, so that values read from one box cannot satisfy the checks of the
    // next.
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons{};
    QMessageBox::StandardButton defaultButton{};
    QString title, text;
    whenModal<QMessageBox>([&](QMessageBox* box) {
      icon = box->icon();
      buttons = box->standardButtons();
      // defaultButton() gives the button widget; standardButton() turns it back into the enum
      // value the table holds.
      defaultButton = box->standardButton(box->defaultButton());
      title = box->windowTitle();
      text = box->text();
      box->button(c.press)->click();
    });
    // The text goes in with CR LF and must be shown with a bare LF, as the last check of the loop
    // expects.
    EXPECT_EQ(forms::MsgBox("Repeate formatting ..?\r\nLine two", c.style), c.result) << c.style;
    EXPECT_EQ(icon, c.icon) << c.style;
    EXPECT_EQ(buttons, c.buttons) << c.style;
    EXPECT_EQ(defaultButton, c.defaultButton) << c.style;
    EXPECT_EQ(title, "Kelmora") << c.style;  // the application's title when none is given
    EXPECT_EQ(text, "Repeate formatting ..?\nLine two");
  }
  // A title with a byte outside ASCII. The title itself is not compared: the box only has to come
  // up with an OK button, and pressButton reports a failure if it has none.
  whenModal<QMessageBox>([](QMessageBox* box) { pressButton(box, QMessageBox::Ok); });
  forms::MsgBox("x", forms::vbOKOnly, "Caf\xE9");
}

TEST_F(QtServices, MessageBoxesHaveNoMinimizeOrMaximizeAndWrapLongTexts) {
  // One line of the system's own length, and a path that has no blank to break at.
  const std::string notice =
      "Before running this Add-In it is advicable that you save the Module:'modInventory.\rThis will avoid you from "
      "code loss in case of a failure formatting.";
  const std::string path =
      "No such file or directory: /home/developer/projects/" + std::string(160, 'x') + "/exclude.txt";
  struct Case {
    const std::string& text;
    int32_t style;
    bool closeBox;  // VB's boxes can be closed only when a button means the same
  };
  // With OK alone, closing means the same as the button, so the close box stays. Yes and No offer
  // nothing that closing could stand for, so it must be gone.
  const Case cases[] = {{notice, forms::vbInformation, true},
                        {path, forms::vbExclamation, true},
                        {notice, forms::vbYesNo | forms::vbQuestion, false}};
  int shot = 0;
  for (const Case& c : cases) {
    Qt::WindowFlags flags;
    int width = 0;
    whenModal<QMessageBox>([&](QMessageBox* box) {
      flags = box->windowFlags();
      width = box->width();
      screenshot(box, "MsgBox_long_" + std::to_string(++shot));
      box->defaultButton()->click();
    });
    forms::MsgBox(c.text, c.style, "Save Module first..");
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(static_cast<bool>(flags & Qt::WindowCloseButtonHint), c.closeBox);
    // The path is the hard case: its run of 160 letters has no blank, so it fits only if the line
    // may break inside a word.
    EXPECT_LE(width, 640) << "a long line wraps instead of widening the box";
  }
}

TEST_F(QtServices, ModalFormsRunANestedLoopUntilHidden) {
  auto win = forms::theForm<FrmTest>();
  bool sawModal = false;
  // Without a type, whenModal answers whatever modal widget comes first; the comparison shows that
  // it is this form's window. The click on CmdQuit unloads the form, which ends the loop inside
  // Show.
  whenModal([&](QWidget* modal) {
    sawModal = modal == backend.window(*win);
    QTest::mouseClick(backend.widget(win->CmdQuit), Qt::LeftButton);
  });
  win->Show(forms::vbModal);
  EXPECT_TRUE(sawModal);
  EXPECT_FALSE(win->IsLoaded());

  // Refused closing keeps the loop running until the window hides itself.
  win = forms::theForm<FrmTest>();
  win->refuseClose = true;
  whenModal([&](QWidget* modal) {
    modal->close();  // the close box: QueryUnload cancels
    // Hide comes from a timer 20 ms later, so it can only happen if the modal loop is still
    // running after the refused close.
    QTimer::singleShot(20, [&] { win->Hide(); });
  });
  win->Show(forms::vbModal);
  EXPECT_TRUE(win->IsLoaded());
  // The query is the last entry, so nothing was logged after the refusal, neither for an unload
  // nor for the hiding.
  EXPECT_EQ(win->log.back(), "Form_QueryUnload 0");
}

TEST_F(QtServices, DoEventsPumpsAtMostOncePerInterval) {
  // The test moves this clock by hand, so real time plays no part. It starts an hour past the
  // clock's epoch, and the first step expects a pump without any advance.
  auto t = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  QtBackend timed([&] { return t; }, 96.0);
  // Takes the place of the fixture's backend. Declared after `timed`, it is destroyed before it,
  // so the installed backend outlives its installation.
  forms::ScopedBackend installed(timed);
  int delivered = 0;
  // A zero timer fires only when the event loop runs, so `delivered` shows whether DoEvents really
  // pumped.
  const auto post = [&] { QTimer::singleShot(0, [&] { ++delivered; }); };
  struct Step {
    int advanceMs;
    bool pumps;
  };
  // The time counts from the last pump, not from the last call: after the first pump, +5 and +10
  // make 15 ms, too soon, and +1 makes 16, which is due. Then 15 is too soon again, 15 + 40 = 55
  // is due, and so is exactly 16.
  const Step steps[] = {{0, true}, {5, false}, {10, false}, {1, true}, {15, false}, {40, true}, {16, true}};
  for (const Step& s : steps) {
    t += std::chrono::milliseconds(s.advanceMs);
    post();
    // Asking must not pump or use up the turn: the DoEvents that follows still has to deliver.
    EXPECT_EQ(forms::EventsDue(), s.pumps) << "after +" << s.advanceMs;
    forms::DoEvents();
    if (s.pumps) {
      // At least one, because posts from skipped steps wait in the queue: the pump at 16 ms finds
      // three of them.
      EXPECT_GE(delivered, 1) << "after +" << s.advanceMs;
      delivered = 0;
    } else {
      EXPECT_EQ(delivered, 0) << "after +" << s.advanceMs;
    }
  }
  // One for each step marked true.
  EXPECT_EQ(timed.pumps(), 4);
}

TEST_F(QtServices, HourglassPointerOverridesTheCursor) {
  forms::Screen().MousePointer(forms::vbHourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  forms::Screen().MousePointer(forms::vbDefault);
  // Qt stacks override cursors, and null means the stack is empty: the default pointer must take
  // the hourglass off, not lay an arrow over it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Picks `name` in a non-native file dialog and accepts it.
void answerDialog(QFileDialog* dialog, const QString& name, QString* title = nullptr, QStringList* filters = nullptr) {
  if (title) *title = dialog->windowTitle();
  if (filters) *filters = dialog->nameFilters();
  // This only queues the accept and returns, so a caller can still arm the answer to a question
  // that the accept will raise.
  acceptFile(dialog, name);
}

// One control goes through five dialogs in turn. Its settings and file name carry over from one to
// the next, so the order of the steps matters.
TEST_F(QtServices, FileDialogsMapFilterInitDirDefaultExtAndFlags) {
  kelmora::testing::TempDir tmp;
  auto win = forms::theForm<FrmTest>();
  forms::CommonDialog& cdl = win->Cdl;
  cdl.Filter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
  cdl.InitDir(tmp.path().string());
  cdl.DefaultExt("txt");
  cdl.DialogTitle("Save Backup");
  cdl.Flags(forms::cdlOFNOverwritePrompt | forms::cdlOFNPathMustExist);
  QString title;
  QStringList filters;
  whenModal<QFileDialog>([&](QFileDialog* modal) { answerDialog(modal, "first", &title, &filters); });
  cdl.ShowSave();
  // "first" was typed without an extension; DefaultExt supplies ".txt". FileTitle is the same name
  // without its folder.
  EXPECT_EQ(cdl.FileName(), (tmp.path() / "first.txt").string());
  EXPECT_EQ(cdl.FileTitle(), "first.txt");
  EXPECT_EQ(title, "Save Backup");
  // Qt takes a filter's patterns from the parentheses at its end, so the pattern is appended even
  // where the caption already shows it.
  EXPECT_EQ(filters, QStringList({"Text files (*.txt) (*.txt)", "All files (*.*) (*.*)"}))
      << "filtering by the patterns";

  // Saving over an existing file asks first; "No" returns to the dialog.
  kelmora::testing::writeFixture(tmp.path() / "old.txt", "x");
  QString question;
  whenModal<QFileDialog>([&](QFileDialog* modal) {
    answerDialog(modal, "old.txt");
    // Armed before the queued accept runs: the accept opens this box and blocks until it is
    // answered.
    whenModal<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      pressButton(box, QMessageBox::Yes);
    });
  });
  cdl.ShowSave();
  EXPECT_TRUE(question.contains("already exists")) << question.toStdString();
  EXPECT_EQ(cdl.FileName(), (tmp.path() / "old.txt").string());

  // Opening a missing file with the create prompt asks whether to create it.
  cdl.Flags(forms::cdlOFNCreatePrompt);
  // With an empty title the dialog must fall back to a title of its own, checked below as "Open".
  cdl.DialogTitle("");
  whenModal<QFileDialog>([&](QFileDialog* modal) {
    answerDialog(modal, "new.txt", &title);
    whenModal<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      pressButton(box, QMessageBox::Yes);
    });
  });
  cdl.ShowOpen();
  EXPECT_EQ(title, "Open");
  EXPECT_TRUE(question.contains("This file does not exist.\nDo you want to create it?")) << question.toStdString();
  EXPECT_EQ(cdl.FileName(), (tmp.path() / "new.txt").string());

  // Cancel keeps the name, or raises 32755 with CancelError.
  whenModal<QFileDialog>([](QFileDialog* modal) { modal->reject(); });
  // CancelError has not been set yet, so the cancelled call returns normally and the name from the
  // step before stays.
  cdl.ShowOpen();
  EXPECT_EQ(cdl.FileName(), (tmp.path() / "new.txt").string());
  cdl.CancelError(true);
  whenModal<QFileDialog>([](QFileDialog* modal) { modal->reject(); });
  try {
    cdl.ShowSave();
    ADD_FAILURE() << "no error on cancel";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), core::err::kCancel);
  }
}

// What the file type list shows, one entry per filter.
QStringList shownFilters(QFileDialog* dialog) {
  QStringList shown;
  // The object name Qt gives the list in its own dialog. If it is not found, the result is empty
  // and the caller's comparison fails.
  if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
  return shown;
}

TEST_F(QtServices, FileDialogsShowEachFilterOnceAndTheDetailsWhole) {
  kelmora::testing::TempDir tmp;
  kelmora::testing::writeFixture(tmp.path() / "modInventory_bak.bas", std::string(1500, 'x'));
  kelmora::testing::writeFixture(tmp.path() / "frmOptions.frm", "VERSION 5.00\r\n");
  auto win = forms::theForm<FrmTest>();
  forms::CommonDialog& cdl = win->Cdl;
  cdl.Filter("All Files(*.*)|*.*|VB_Forms(*.frm)|*.frm");
  cdl.InitDir(tmp.path().string());
  QStringList shown;
  std::vector<std::pair<int, int>> columns;  // each column's width and the width its contents need
  whenModal<QFileDialog>([&](QFileDialog* dialog) {
    shown = shownFilters(dialog);
    auto* tree = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(tree, nullptr);
    const QModelIndex folder = tree->rootIndex();
    // The folder is read in the background. Two rows are the two files written above; measured
    // earlier, the columns would have no contents to fit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(folder) == 2; }, 5000));
    QApplication::processEvents();
    const QAbstractItemView* view = tree;  // the tree keeps its override protected
    for (int c = 0; c < tree->header()->count(); ++c)
      columns.emplace_back(tree->header()->sectionSize(c), view->sizeHintForColumn(c));
    screenshot(dialog, "FileDialog");
    dialog->reject();
  });
  cdl.ShowSave();
  // The dialog's own filters have the pattern appended, but the list must show the caption without
  // that addition.
  EXPECT_EQ(shown, QStringList({"All Files(*.*)", "VB_Forms(*.frm)"})) << "each caption once, as given";
  // Asserted first, since with no columns collected the loop below would pass without checking
  // anything.
  ASSERT_EQ(columns.size(), 4u) << "name, size, type, date";
  for (size_t c = 0; c < columns.size(); ++c)
    EXPECT_GE(columns[c].first, columns[c].second) << "column " << c << " is cut";
}

}  // namespace
}  // namespace kelmora::qt::testing
