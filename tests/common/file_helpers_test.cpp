/*
 * Checks the path, key, file and dialog helpers by their visible results. The pure helpers run
 * over tables of inputs, while the file helpers write into a temporary folder and are read back
 * from disk. Where a helper needs a person, a ScriptedUser supplies the key presses or answers and
 * records the dialogs and boxes shown. That script must be in place before the helper is called,
 * and the records are looked at afterwards.
 */
#include "common/file_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/core/file_io.h"
#include "platform/forms/forms.h"
#include "tests/support/forms/scripted_user.h"
#include "tests/support/temp_dir.h"

namespace kelmora::common {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using ::testing::ElementsAre;
namespace forms = kelmora::forms;

TEST(GetFilePath, KeepsTheFolderWithItsTrailingSeparator) {
  // The path is cut after its last separator, whichever of the two kinds that is: "a/b\c.bas"
  // gives "a/b\". With no separator nothing is left, so "App.vbp" gives an empty folder rather
  // than the whole name.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Projects\\App\\App.vbp", "C:\\Projects\\App\\"}, {"App.vbp", ""},         {"", ""}, {"C:\\", "C:\\"},
      {"/home/dev/app/App.vbp", "/home/dev/app/"},           {"a/b\\c.bas", "a/b\\"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(getFilePath(path), folder) << path;
}

TEST(ArrowKeysOnly, DiscardsEveryKeyButTheArrows) {
  const std::pair<int16_t, int16_t> cases[] = {
      {forms::vbKeyLeft, forms::vbKeyLeft},
      {forms::vbKeyUp, forms::vbKeyUp},
      {forms::vbKeyRight, forms::vbKeyRight},
      {forms::vbKeyDown, forms::vbKeyDown},
      {forms::vbKeyHome, 0},
      {forms::vbKeyEnd, 0},
      {'A', 0},
      {forms::vbKeyDelete, 0},
      {forms::vbKeyReturn, 0},
  };
  for (auto [key, kept] : cases) {
    // ArrowKeysOnly changes its argument in place, so it gets a copy and the original key is still
    // there for the failure message.
    int16_t code = key;
    ArrowKeysOnly(code);
    EXPECT_EQ(code, kept) << key;
  }
}

// A combo box whose key filter is ArrowKeysOnly, as the entry editor has.
class FrmCombo : public forms::Form {
 public:
  FrmCombo() : Form({.Name = "FrmCombo"}) {
    // KeyCode is a reference, so the zero that ArrowKeysOnly stores reaches the control, which
    // then has no key left to act on. The second parameter is not needed for that.
    cboDsr.KeyDown = [](int16_t& KeyCode, int16_t) { ArrowKeysOnly(KeyCode); };
  }
  // This initializer runs before the constructor's body, so the box already exists when the body
  // sets its KeyDown handler.
  forms::ComboBox& cboDsr =
      add<forms::ComboBox>({.Name = "cboDsr", .Width = 2000, .Height = 315}, {.Style = forms::vbComboDropdownList});
};

TEST(ArrowKeysOnly, InAComboBoxOnlyTheArrowsMoveTheSelection) {
  forms::ScriptedUser user;
  auto win = forms::theForm<FrmCombo>();
  for (const char* name : {"Form1", "Form2", "Form3", "Main"}) win->cboDsr.AddItem(name);
  // The start is neither the first nor the last of the indexes 0 to 3, so a Home, an End or a jump
  // to "Main" that got through would show as a different index.
  win->cboDsr.ListIndex(1);
  win->Show();
  user.press("cboDsr", 'M').press("cboDsr", forms::vbKeyEnd).press("cboDsr", forms::vbKeyHome).run();
  EXPECT_EQ(win->cboDsr.ListIndex(), 1);
  // The arrows must still work behind the same filter: two Downs go from 1 to 3, and the Up below
  // goes back to 2.
  user.press("cboDsr", forms::vbKeyDown).press("cboDsr", forms::vbKeyDown).run();
  EXPECT_EQ(win->cboDsr.ListIndex(), 3);
  user.press("cboDsr", forms::vbKeyUp).run();
  EXPECT_EQ(win->cboDsr.ListIndex(), 2);
}

TEST(SaveLines, WritesEachLineWithCrLf) {
  TempDir dir;
  // The old text has 31 bytes and the new one 14, so a write that did not drop the old content
  // would leave a visible tail.
  writeFixture(dir / "r.log", "previous content that is longer");
  EXPECT_TRUE(SaveLines((dir / "r.log").string(), {"one", "", "three"}));
  // Each line gets its own CR LF, the last one too, and an empty line is a bare CR LF. An empty
  // list therefore gives a file of no bytes, as the next check expects.
  EXPECT_EQ(slurp(dir / "r.log"), "one\r\n\r\nthree\r\n");
  EXPECT_TRUE(SaveLines((dir / "empty.log").string(), {}));
  EXPECT_EQ(slurp(dir / "empty.log"), "");
}

TEST(SaveLines, AFailureReturnsFalseAndLeavesThePreviousFile) {
  TempDir dir;
  writeFixture(dir / "r.log", "previous");
  {
    // The hook fails the Write step with ENOSPC and lets the others pass by returning 0. The inner
    // block ends the fault, so the failure checked last comes from the missing folder and not from
    // this hook.
    core::ScopedWriteFault fault(
        [](core::WriteStep step, const std::filesystem::path&) { return step == core::WriteStep::Write ? ENOSPC : 0; });
    EXPECT_FALSE(SaveLines((dir / "r.log").string(), {"new"}));
  }
  EXPECT_EQ(slurp(dir / "r.log"), "previous");
  EXPECT_FALSE(SaveLines((dir / "no such folder" / "r.log").string(), {"x"}));
}

class FrmDialogHost : public forms::Form {
 public:
  FrmDialogHost() : Form({.Name = "FrmDialogHost"}) {}
  forms::CommonDialog& Cdl = add<forms::CommonDialog>({.Name = "Cdl"});
};

TEST(GetSaveFileName, SetsUpTheDialogAndReturnsTheChoice) {
  forms::ScriptedUser user;
  TempDir dir;
  auto host = forms::theForm<FrmDialogHost>();
  // What an earlier dialog on the same control left behind.
  host->Cdl.FilterIndex(2);
  host->Cdl.DialogTitle("Search VerodezadOrid.chm");
  host->Cdl.DefaultExt("*.chm");
  const std::string chosen = (dir / "Module1_bak.bas").string();
  // The answer is queued first because getSaveFileName returns only once the dialog is answered.
  user.saveDialog(chosen);
  EXPECT_EQ(getSaveFileName("Log files(*.log)|*.log", host->Cdl, dir.path().string(), "Module1_bak.bas"), chosen);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(user.dialogs().size(), 1u);
  const forms::FileDialogRequest& r = user.dialogs()[0].Request;
  EXPECT_EQ(r.Kind, forms::FileDialogKind::Save);
  EXPECT_EQ(r.Flags, 8194);
  EXPECT_EQ(r.Filter, "Log files(*.log)|*.log");
  EXPECT_EQ(r.InitDir, dir.path().string());
  EXPECT_EQ(r.FileName, "Module1_bak.bas");
  // The control is shared between dialogs, so the index 2, the title and the extension set above
  // must be reset for this request and not carried over.
  EXPECT_EQ(r.FilterIndex, 1) << "from the first filter of its own";
  EXPECT_EQ(r.DialogTitle, "");
  EXPECT_EQ(r.DefaultExt, "");
  // With CancelError on, the control reports a cancel as an error, which lets the helper tell it
  // from a choice.
  EXPECT_TRUE(host->Cdl.CancelError());
}

TEST(GetSaveFileName, ACancelReturnsAnEmptyPathAndShowsNothing) {
  forms::ScriptedUser user;
  auto host = forms::theForm<FrmDialogHost>();
  user.cancelDialog();
  // The cancel must end inside the helper: the caller sees an empty path, with no error and no
  // message box.
  EXPECT_EQ(getSaveFileName("Log files(*.log)|*.log", host->Cdl, "", ""), "");
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(user.dialogs().size(), 1u);
}

TEST(ConfirmUpdate, ListsTheFilesUnderTheHeadingAndReturnsTheAnswer) {
  const std::vector<std::string> files = {"a.hcnf", "a.txt", "Module", "a.bas"};
  // Each answer gets a fresh ScriptedUser, so the count of boxes starts at zero and must be
  // exactly 1 in both rounds.
  for (const auto& [answer, result] : {std::pair{forms::vbYes, true}, std::pair{forms::vbNo, false}}) {
    forms::ScriptedUser user;
    user.answer("Update files..?", answer);
    EXPECT_EQ(ConfirmUpdate("This action requires following files to be updated :", files), result);
    ASSERT_EQ(user.boxes().size(), 1u);
    const forms::ShownBox& box = user.boxes()[0];
    // The heading and each file name end with a lone CR, not CR LF, and the question follows the
    // last one directly.
    EXPECT_EQ(box.Prompt,
              "This action requires following files to be updated :\ra.hcnf\ra.txt\rModule\ra.bas\r"
              "Do you wish to continue ?");
    EXPECT_EQ(box.Icon(), forms::vbQuestion);
    EXPECT_EQ(box.Buttons(), forms::vbYesNo);
  }
}

}  // namespace
}  // namespace kelmora::common
