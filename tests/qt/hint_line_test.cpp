// The hint lines of the add-ins' windows follow the real pointer: moves are
// delivered by Qt to whichever widget lies under the pointer (the child
// widgets of a control included), and a disabled control passes them to
// what contains it, as VB does.
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <string>
#include <string_view>

#include "formatter/ui/frm_formatter.h"
#include "formatter/ui/wizard_texts.h"
#include "indexer/ui/frm_index_main.h"
#include "platform/forms/forms.h"
#include "tests/qt/qt_fixture.h"

namespace kelmora::qt::testing {
namespace {

class HintLine : public QtTest {
 protected:
  // A point of `control`'s widget that no other widget covers, in its window.
  QPoint bareSpot(forms::Control& control) {
    QWidget* w = backend.widget(control);
    QWidget* window = w->window();
    for (int y = 2; y < w->height() - 1; y += 3)
      for (int x = 2; x < w->width() - 1; x += 3) {
        const QPoint at = w->mapTo(window, QPoint(x, y));
        QWidget* under = window->childAt(at);
        if (under == w || (under && w->isAncestorOf(under) && backend.control(under) == nullptr)) return at;
      }
    ADD_FAILURE() << control.Name() << " has no spot of its own";
    return {};
  }

  // A point of the window's background.
  QPoint backgroundSpot(QWidget* window) {
    for (int y = window->height() - 3; y > 0; y -= 3)
      for (int x = 3; x < window->width(); x += 3)
        if (!window->childAt(QPoint(x, y))) return {x, y};
    ADD_FAILURE() << "no background";
    return {};
  }

  // The hint line's text after the pointer went to `at`.
  std::string hintAt(forms::Form& form, QPoint at, forms::Label& hint) {
    QWidget* window = backend.window(form);
    QTest::mouseMove(window->windowHandle(), at);
    QApplication::processEvents();
    backend.flushPending();
    const auto* label = qobject_cast<QLabel*>(backend.widget(hint));
    EXPECT_EQ(label->text().toStdString(), hint.Caption()) << "the label shows the model's caption";
    return hint.Caption();
  }
};

TEST_F(HintLine, FormatterWindowHintsFollowThePointer) {
  auto win = forms::newForm<formatter::FrmFormatter>();
  win->Show();
  QWidget* window = backend.window(*win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const auto& hints = formatter::text::kHints;
  const std::string background(hints[0].text);
  // "&Format Code" and "&Add to Module" are disabled while nothing is saved: the
  // window beneath them takes the pointer and shows its own hint.
  for (const char* disabled : {"CmdFmt", "CmdAdd"}) {
    forms::Control* c = win->findControl(disabled);
    ASSERT_FALSE(c->Enabled());
    EXPECT_EQ(hintAt(*win, bareSpot(*win->findControl("CmdHelp")), win->lblInfo), hints[6].text);
    EXPECT_EQ(hintAt(*win, bareSpot(*c), win->lblInfo), background) << disabled;
    c->Enabled(true);
  }
  for (size_t code = 1; code < hints.size(); ++code) {
    SCOPED_TRACE(std::string(hints[code].element));
    forms::Control* c = win->findControl(hints[code].element);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(hintAt(*win, backgroundSpot(window), win->lblInfo), background);
    EXPECT_EQ(hintAt(*win, bareSpot(*c), win->lblInfo), hints[code].text);
  }
  // From the results frame straight onto the diagram, and onto the hint line itself.
  EXPECT_EQ(hintAt(*win, bareSpot(win->frmeResult), win->lblInfo), hints[11].text);
  EXPECT_EQ(hintAt(*win, bareSpot(win->Image2), win->lblInfo), hints[12].text);
  EXPECT_EQ(hintAt(*win, bareSpot(win->lblInfo), win->lblInfo), background);
  EXPECT_EQ(hintAt(*win, bareSpot(win->Slider1), win->lblInfo), hints[7].text);
  screenshot(window, "FrmFormatter_hint");
}

TEST_F(HintLine, StartWindowHintsFollowThePointer) {
  auto win = forms::newForm<indexer::FrmIndex_Main>();
  win->Show();
  QWidget* window = backend.window(*win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const std::string background = "Move the mouse pointer over a button to know what it does..";
  struct Case {
    forms::Control* over;
    std::string_view starts;
  };
  const Case cases[] = {{&win->Command1, "If you have not created a Index"},
                        {&win->Command2, "If you have already indexed"},
                        {&win->Command3, "What else .. Just close the Add-In."},
                        {&win->Command1, "If you have not created a Index"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(hintAt(*win, bareSpot(*c.over), win->lblInfo).starts_with(c.starts)) << c.over->Name();
    EXPECT_EQ(win->lblInfo.Tag(), std::string(1, c.over->Name().back()));
  }
  EXPECT_EQ(hintAt(*win, backgroundSpot(window), win->lblInfo), background);
  EXPECT_EQ(win->lblInfo.Tag(), "0");
  hintAt(*win, bareSpot(win->Command2), win->lblInfo);
  screenshot(window, "FrmIndex_Main_hint");
}

}  // namespace
}  // namespace kelmora::qt::testing
