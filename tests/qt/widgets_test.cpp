/*
 * Tests that the controls of a form and their Qt widgets follow each other, in both directions.
 * Apart from the check of the twip scale, each test shows a FrmTest, gets the widget of a control
 * from the backend, sends it input or changes the model, and then compares the two sides. The
 * form's event handlers write to its log, which shows which events arrived and with what argument.
 * Input that unloads the form comes last in its test, because the widgets are not to be used after
 * it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "platform/qt/geometry.h"
#include "platform/qt/qt_text.h"
#include "tests/forms/test_window.h"
#include "tests/qt/qt_fixture.h"

namespace kelmora::qt::testing {
namespace {

using forms::testing::FrmTest;

// Looks for a whole entry anywhere in the log. It tells neither when nor how often the event came,
// so the timer test counts the entries itself.
bool logged(const FrmTest& win, const std::string& entry) {
  return std::find(win.log.begin(), win.log.end(), entry) != win.log.end();
}

// Types characters that have no key of their own on the test keyboard.
void typeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    // The key is unknown and only the text carries the character. sendEvent delivers at once, so
    // the model can be checked right after the call.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
  }
}

// Show without vbModal returns while the form is still up, which lets the test drive it.
std::shared_ptr<FrmTest> shownTest() {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  return win;
}

TEST(TwipScale, ConvertsAtTheScreenResolution) {
  struct Case {
    double dpi;
    forms::Twips twips;
    int pixels;
  };
  // An inch has 1440 twips, so pixels are twips * dpi / 1440, rounded to the nearest: 1215 at 120
  // dpi is 101.25 and gives 101, 375 at 144 dpi is 37.5 and gives 38.
  const Case cases[] = {{96, 1440, 96}, {96, 15, 1}, {96, 120, 8}, {120, 1440, 120}, {120, 1215, 101}, {144, 375, 38}};
  for (const Case& c : cases) {
    EXPECT_EQ(TwipScale(c.dpi).toPixels(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips << " twips";
    // Rounding may lose part of a pixel on the way back, so one pixel's worth of twips is allowed:
    // at 120 dpi, 101 pixels are 1212 twips, 3 short of 1215 and within 12.
    EXPECT_NEAR(TwipScale(c.dpi).toTwips(c.pixels), c.twips, 1440 / c.dpi);
  }
}

class QtWidgets : public QtTest {};

TEST_F(QtWidgets, ControlsAreBoundAtTheirTwipGeometry) {
  auto win = shownTest();
  EXPECT_EQ(backend.widget(win->CmdGo)->geometry(), QRect(216, 8, 80, 25));
  // A control inside a frame is placed in the frame.
  QWidget* inner = backend.widget(win->Chk2);
  EXPECT_EQ(inner->parentWidget(), backend.widget(win->Frame1));
  EXPECT_EQ(inner->geometry().topLeft(), QPoint(8, 16));
  // The client area is the outer size less the fixed frame.
  EXPECT_EQ(backend.window(*win)->size(), QSize(392, 272));
  EXPECT_EQ(backend.window(*win)->windowTitle(), "Test");
  // At 96 dpi a pixel is 15 twips, so 240 becomes 16, 1440 becomes 96 and 480 becomes 32.
  win->CmdGo.Move(240, 240, 1440, 480);
  EXPECT_EQ(backend.widget(win->CmdGo)->geometry(), QRect(16, 16, 96, 32));
}

TEST_F(QtWidgets, AccessKeysClickTheirControls) {
  auto win = shownTest();
  QWidget* window = backend.window(*win);
  // Qt fires shortcuts only in the active window, so keys sent earlier could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  struct Case {
    Qt::Key key;
    std::string entry;
  };
  // Alt+Q has to be last: it unloads the form that the other keys need.
  const Case cases[] = {{Qt::Key_G, "CmdGo_Click"}, {Qt::Key_O, "Chk1_Click 1"}, {Qt::Key_Q, "CmdQuit_Click"}};
  for (const Case& c : cases) {
    QTest::keyClick(window, c.key, Qt::AltModifier);
    EXPECT_TRUE(logged(*win, c.entry)) << c.entry;
  }
  EXPECT_FALSE(win->IsLoaded());  // &Quit unloads it
}

TEST_F(QtWidgets, UserInputReachesTheModel) {
  auto win = shownTest();
  auto* check = widgetOf<QCheckBox>(win->Chk1);
  // Clicks at the left edge, on the indicator. A check box ignores clicks beyond its box and
  // label, and its middle may lie there.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
  EXPECT_EQ(win->Chk1.Value(), forms::vbChecked);
  EXPECT_TRUE(logged(*win, "Chk1_Click 1"));
  EXPECT_EQ(widgetOf<QCheckBox>(win->Chk1)->checkState(), Qt::Checked);

  auto* slider = widgetOf<QSlider>(win->Slider1);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(win->Slider1.Value(), 3);
  EXPECT_TRUE(logged(*win, "Slider1_Change 3"));

  auto* bar = backend.widget(win->TBS)->findChild<QTabBar*>();
  // Qt counts tabs from 0 and the model from 1, so tab 1 is selected item 2.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(win->TBS.SelectedItem().Index, 2);
  EXPECT_TRUE(logged(*win, "TBS_Click 2"));

  auto* list = widgetOf<QListWidget>(win->List1);
  ASSERT_EQ(list->count(), 3);
  // Item rectangles are in the viewport's coordinates, and the viewport is what takes the mouse,
  // so the click goes there and not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(win->List1.ListIndex(), 1);

  auto* combo = widgetOf<QComboBox>(win->Combo1);
  combo->setFocus();
  // Nothing is selected at first (-1), so Down moves to entry 0.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(win->Combo1.ListIndex(), 0);
  EXPECT_TRUE(logged(*win, "Combo1_Click Apple"));

  // Code changes show in the widgets.
  win->Combo1.ListIndex(2);
  EXPECT_EQ(combo->currentText(), "Blueberry");
  win->Chk1.Value(forms::vbGrayed);
  EXPECT_EQ(widgetOf<QCheckBox>(win->Chk1)->checkState(), Qt::PartiallyChecked);
  win->CmdGo.Enabled(false);
  EXPECT_FALSE(backend.widget(win->CmdGo)->isEnabled());
}

TEST_F(QtWidgets, KeyDownWithKeyCodeZeroDiscardsTheKey) {
  auto win = shownTest();
  // Makes the form's handler set the key code to 0 for keys in the combo box.
  win->discardInCombo = true;
  auto* combo = widgetOf<QComboBox>(win->Combo1);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_TRUE(logged(*win, "Combo1_KeyDown 40"));
  EXPECT_TRUE(logged(*win, "Form_KeyDown 40"));  // KeyPreview sees it first
  // Both sides are checked: the key must be dropped before Qt's combo box acts on it, or the
  // widget would move while the model stayed.
  EXPECT_EQ(win->Combo1.ListIndex(), -1);
  EXPECT_EQ(combo->currentIndex(), -1);

  // KeyAscii 0 from KeyPress drops a character the same way.
  auto* text = widgetOf<QLineEdit>(win->Text1);
  text->setFocus();
  // The form refuses "#", so "a" and "b" arrive and the character between them leaves no trace in
  // either text.
  QTest::keyClicks(text, "a#b");
  EXPECT_EQ(win->Text1.Text(), "ab");
  EXPECT_EQ(text->text(), "ab");
}

TEST_F(QtWidgets, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  auto win = shownTest();
  auto* text = widgetOf<QLineEdit>(win->Text1);
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_TRUE(logged(*win, "CmdGo_Click"));
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_TRUE(logged(*win, "CmdQuit_Click"));
  EXPECT_FALSE(win->IsLoaded());
}

TEST_F(QtWidgets, KeysReachTheWindowWhenTheFocusIsInAList) {
  auto win = shownTest();
  win->List1.AddItem("one");
  win->List1.AddItem("two");
  auto* list = widgetOf<QListWidget>(win->List1);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_F1);
  // 112 is the forms code for F1, not Qt's. A key click is a press and a release, so both events
  // must reach the form.
  EXPECT_TRUE(logged(*win, "Form_KeyDown 112"));
  EXPECT_TRUE(logged(*win, "Form_KeyUp 112"));
  QTest::keyClick(list, Qt::Key_Down);  // the list's own keys still move it
  EXPECT_EQ(win->List1.ListIndex(), 0);
  QTest::keyClick(list, Qt::Key_O, Qt::AltModifier);  // "&Option"
  EXPECT_TRUE(logged(*win, "Chk1_Click 1"));
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_TRUE(logged(*win, "CmdQuit_Click"));
}

TEST_F(QtWidgets, AnsiTextRoundTripsThroughEditing) {
  auto win = shownTest();
  win->Text1.Text("Caf\xE9 \x80");  // Windows-1252: e acute, euro sign
  auto* text = widgetOf<QLineEdit>(win->Text1);
  EXPECT_EQ(text->text(), QString::fromUtf8("Caf\u00E9 \u20AC"));
  text->setFocus();
  // Puts the caret at the end without selecting, so the typed characters are appended and replace
  // nothing.
  text->end(false);
  typeText(text, QString::fromUtf8("\u00FC\u00DF"));
  EXPECT_EQ(win->Text1.Text(), "Caf\xE9 \x80\xFC\xDF");
  // The position counts characters, one byte each in the model: six from the first text and two
  // typed. In UTF-8 the same text would take 13 bytes.
  EXPECT_EQ(win->Text1.SelStart(), 8);
  // A character the code page has no byte for becomes "?", as the system's conversion does.
  typeText(text, QString::fromUtf8("\u4E2D"));
  EXPECT_EQ(win->Text1.Text(), "Caf\xE9 \x80\xFC\xDF?");

  // Multi-line boxes keep CR LF in the model and show plain lines.
  win->TxtNotes.Text("one\r\ntw\xF6");
  auto* notes = widgetOf<QPlainTextEdit>(win->TxtNotes);
  EXPECT_EQ(notes->toPlainText(), QString::fromUtf8("one\ntw\u00F6"));
  notes->setFocus();
  notes->moveCursor(QTextCursor::End);
  QTest::keyClick(notes, Qt::Key_Return);
  QTest::keyClicks(notes, "3");
  // The single Return typed in the widget must come back as CR LF, like the line break that was
  // set from code.
  EXPECT_EQ(win->TxtNotes.Text(), "one\r\ntw\xF6\r\n3");
}

TEST_F(QtWidgets, PointerMovesReachHintHandlers) {
  auto win = shownTest();
  QWidget* hint = backend.widget(win->lblHint);
  // The move goes to the native window, so the point is mapped from the label to the window, and
  // Qt has to find the label under it, as with a real pointer.
  QTest::mouseMove(hint->window()->windowHandle(), hint->mapTo(hint->window(), QPoint(5, 5)));
  EXPECT_TRUE(logged(*win, "lblHint_MouseMove"));
}

TEST_F(QtWidgets, TimersTickOnTheEventLoop) {
  auto win = shownTest();
  win->Timer1.Enabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return logged(*win, "Timer1_Timer"); }, 2000));
  win->Timer1.Enabled(false);
  // Counted after the timer is disabled. The wait below runs the event loop, so a tick that still
  // came through would raise the count.
  const auto ticks = std::count(win->log.begin(), win->log.end(), "Timer1_Timer");
  QTest::qWait(250);
  EXPECT_EQ(std::count(win->log.begin(), win->log.end(), "Timer1_Timer"), ticks);
}

}  // namespace
}  // namespace kelmora::qt::testing
