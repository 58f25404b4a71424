/*
 * Drives the about box with a scripted user and checks its texts, the settings its callers make
 * and the ways it closes. openAbout prepares the box as either caller does. The tests queue the
 * user's steps first and then call the modal Show, which returns once a step has closed the box.
 * The box comes from theForm as a shared instance, so closing must also release it; otherwise the
 * next caller would get the old title and warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/forms/scripted_user.h"
#include "windows/frm_abt.h"

namespace kelmora::windows {
namespace {

constexpr std::string_view kWarning =
    " Warning: Author can not be held responsible for any code loss. Keep backups ready. Program under beta testing.";

// What the formatter's first window and the indexer's start window do.
std::shared_ptr<frmAbt> openAbout(bool fromIndexer) {
  // The settings go to the shared instance before it is shown. Without setTitle the title keeps
  // its default, "Vantrel".
  auto abt = forms::theForm<frmAbt>();
  if (fromIndexer) abt->setTitle("Help ID Indexer");
  abt->setWarning(std::string(kWarning), 0x800080, 0xFFFFFF);
  abt->AboutPicture(forms::LoadResPicture(fromIndexer ? 102 : 104, forms::vbResIcon));
  return abt;
}

TEST(AboutBox, LoadsWithProductVersionAndCredit) {
  forms::ScriptedUser user;
  auto abt = forms::theForm<frmAbt>();
  EXPECT_EQ(abt->Caption(), "");
  EXPECT_EQ(abt->Label1(0).Caption(), "Vantrel");
  EXPECT_EQ(abt->Label1(1).Caption(), "Vantrel");
  EXPECT_EQ(abt->Label2.Caption(), "Version 1.0.7");
  EXPECT_EQ(std::count(abt->Label3.Caption().begin(), abt->Label3.Caption().end(), '\r'), 2)
      << "three lines: name, e-mail, city";
  for (const int16_t i : {int16_t{0}, int16_t{1}}) {
    EXPECT_EQ(abt->Label1(i).FontName(), "Courier New");
    EXPECT_TRUE(abt->Label1(i).FontBold());
  }
  EXPECT_EQ(abt->Label1(1).ForeColor(), forms::vbWhite);
  // The title is there twice, the white copy 90 twips further left, which is 6 pixels of 15 twips.
  EXPECT_EQ(abt->Label1(0).Left() - abt->Label1(1).Left(), 90);
  EXPECT_FALSE(abt->LblWarn.Visible());
  abt->setVersion("Version 9");
  EXPECT_EQ(abt->Label2.Caption(), "Version 9");
}

TEST(AboutBox, CallersSetTitleWarningAndPictureThenShowItModally) {
  for (const bool fromIndexer : {false, true}) {
    // A new user for each turn, so modalForms below lists this turn's box alone.
    forms::ScriptedUser user;
    auto abt = openAbout(fromIndexer);
    const std::string title = fromIndexer ? "Help ID Indexer" : "Vantrel";
    user.call([&] {
          EXPECT_EQ(abt->Label1(0).Caption(), title);
          EXPECT_EQ(abt->Label1(1).Caption(), title);
          EXPECT_TRUE(abt->LblWarn.Visible());
          EXPECT_EQ(abt->LblWarn.Caption(), kWarning);
          EXPECT_EQ(abt->LblWarn.BackColor(), 0x800080u);
          EXPECT_EQ(abt->LblWarn.ForeColor(), 0xFFFFFFu);
          EXPECT_EQ(abt->Img.Picture()->ResourceId, fromIndexer ? 102 : 104);
        })
        .click("Label2");
    abt->Show(forms::vbModal);
    EXPECT_FALSE(abt->IsLoaded());
    EXPECT_EQ(user.headless().modalForms(), std::vector<std::string>{"frmAbt"});
  }
}

TEST(AboutBox, AnEmptyWarningHidesTheStrip) {
  forms::ScriptedUser user;
  auto abt = openAbout(false);
  // An empty text hides the strip and leaves its caption as it was, so Visible is what tells
  // whether there is a warning.
  abt->setWarning("", 0, 0);
  EXPECT_FALSE(abt->LblWarn.Visible());
  EXPECT_EQ(abt->LblWarn.Caption(), kWarning) << "only hidden";
}

TEST(AboutBox, AClickOnAnyPartOrEscapeClosesAndReleasesIt) {
  const std::function<void(forms::ScriptedUser&)> clicks[] = {
      [](forms::ScriptedUser& u) { u.pressKey(forms::vbKeyEscape); },
      [](forms::ScriptedUser& u) { u.clickForm(); },
      [](forms::ScriptedUser& u) { u.click("Img"); },
      [](forms::ScriptedUser& u) { u.click("LblWarn"); },
      [](forms::ScriptedUser& u) {
        u.click({"Label1", 0});
      },
      [](forms::ScriptedUser& u) {
        u.click({"Label1", 1});
      },
      [](forms::ScriptedUser& u) { u.click("Label2"); },
      [](forms::ScriptedUser& u) { u.click("Label3"); },
  };
  for (const auto& click : clicks) {
    forms::ScriptedUser user;
    auto abt = openAbout(true);
    // Queues the step; it is played inside the modal Show.
    click(user);
    abt->Show(forms::vbModal);
    EXPECT_FALSE(abt->IsLoaded());
    // Must come before the next theForm, which would create a new instance.
    EXPECT_EQ(forms::existingForm<frmAbt>(), nullptr);
    auto next = forms::theForm<frmAbt>();
    // abt still holds the closed box, so the new one cannot have the same address and comparing
    // the pointers is meaningful.
    EXPECT_NE(next, abt);
    EXPECT_EQ(next->Label1(0).Caption(), "Vantrel") << "loaded afresh";
    EXPECT_FALSE(next->LblWarn.Visible());
  }
}

}  // namespace
}  // namespace kelmora::windows
