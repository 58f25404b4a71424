/*
 * Opens real windows through the Qt backend and checks what their widgets show and how they react
 * to clicks and keys. A test takes a form from forms::theForm, fills its controls, shows it, and
 * reaches the Qt widget behind a control through widgetOf or the fixture's backend. A modal Show
 * returns only when the window closes, so the checks on an open modal window are handed to
 * whenModal beforehand, and the closed state is checked after Show.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "controls/indicator/indicator.h"
#include "platform/qt/pictures.h"
#include "tests/forms/test_window.h"
#include "tests/qt/qt_fixture.h"
#include "windows/frm_abt.h"
#include "windows/frm_error.h"

namespace kelmora::qt::testing {
namespace {

class QtWindows : public QtTest {};

// A window that hosts the busy indicator, as the wizards do.
class FrmBusy : public forms::Form {
 public:
  FrmBusy() : Form({.Name = "FrmBusy", .Caption = "Working", .Width = 3000, .Height = 1200}) {}
  // This initialiser runs after the Form base is built, so add is called on a constructed form.
  indicator::Indicator& Indic = add<indicator::Indicator>({.Name = "Indic",
                                                           .Left = 120,
                                                           .Top = 240,
                                                           .Width = indicator::Indicator::kDefaultWidth,
                                                           .Height = indicator::Indicator::kDefaultHeight});
};

TEST_F(QtWindows, AboutBoxShowsItsLabelsAndClosesOnAClick) {
  auto abt = forms::theForm<windows::frmAbt>();
  abt->AboutPicture(forms::LoadResPicture(104, forms::vbResIcon));
  abt->setWarning("Unsaved changes", 0x800080, 0xFFFFFF);
  whenModal([&](QWidget* modal) {
    EXPECT_EQ(widgetOf<QLabel>(abt->Label2)->text(), "Version 1.0.7");
    // Two line breaks in the widget's text make three lines.
    EXPECT_EQ(widgetOf<QLabel>(abt->Label3)->text().count('\n'), 2);  // CR-separated credit lines
    EXPECT_FALSE(widgetOf<QLabel>(abt->Img)->pixmap().isNull());
    EXPECT_TRUE(backend.widget(abt->LblWarn)->isVisible());
    screenshot(modal, "frmAbt");
    // No other step in this callback closes the window, so this click has to end the modal loop.
    QTest::mouseClick(backend.widget(abt->Label2), Qt::LeftButton);
  });
  abt->Show(forms::vbModal);
  EXPECT_FALSE(abt->IsLoaded());
}

TEST_F(QtWindows, ErrorListShowsEntriesAndClosesByItsAccessKey) {
  auto list = forms::theForm<windows::FrmError>();
  list->List1.AddItem("Tab On Line: 3");
  list->List1.AddItem("Error On Line: 12");
  list->Label1.Caption("Total 2 errors detected..");
  whenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Error List");
    EXPECT_EQ(widgetOf<QListWidget>(list->List1)->count(), 2);
    EXPECT_EQ(widgetOf<QPushButton>(list->Command1)->text(), "&Close");
    // QIcon has no equality operator, so both icons are rendered at 16 pixels and compared as
    // images.
    EXPECT_EQ(modal->windowIcon().pixmap(16).toImage(), toIcon(forms::AppIcon()).pixmap(16).toImage())
        << "a window without an icon of its own shows the product's";
    screenshot(modal, "FrmError");
    // Access keys reach only the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
    // Alt+C comes from the "&C" in the button text checked above.
    QTest::keyClick(modal, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(list->IsLoaded());
    if (list->IsLoaded()) list->Hide();  // end the modal loop even when the key missed
  });
  list->Show(forms::vbModal);
  EXPECT_FALSE(list->IsLoaded());
}

TEST_F(QtWindows, IndicatorPaintsItsFrameWhileRunning) {
  auto busy = forms::theForm<FrmBusy>();
  busy->Show();
  QWidget* face = backend.widget(busy->Indic);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->size(), QSize(169, 13));
  busy->Indic.StartNow();
  // qWaitFor keeps events running for up to 3000 ms, so the indicator can advance while the test
  // waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return busy->Indic.clearCount() > 2; }, 3000));
  // back() on an empty list is undefined, so the test stops here when there is no box.
  ASSERT_FALSE(busy->Indic.boxes().empty());
  // The first drawn box shows on the face in its colour.
  const forms::Box& box = busy->Indic.boxes().back();
  const QImage shot = face->grab().toImage();
  // Box coordinates are turned into twips first and then into screen pixels by the backend's
  // scale; X2 with Y1 picks one corner of the outline.
  const int x = backend.scale().toPixels(box.X2 * forms::kTwipsPerPixel);
  const int y = backend.scale().toPixels(box.Y1 * forms::kTwipsPerPixel);
  EXPECT_EQ(shot.pixelColor(x, y).rgb(), toQColor(box.Outline, face->palette()).rgb());
  screenshot(backend.window(*busy), "Indicator");
  busy->Indic.stopNow();
}

TEST_F(QtWindows, TestWindowScreenshot) {
  auto win = forms::theForm<forms::testing::FrmTest>();
  win->Show();
  win->lblHint.Caption("Hint: move over a control");
  screenshot(backend.window(*win), "FrmTest");
}

}  // namespace
}  // namespace kelmora::qt::testing
