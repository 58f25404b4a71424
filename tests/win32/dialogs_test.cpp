// Modal shows, message boxes and the open and save dialogs, answered by
// clicks and keys as they come up.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/runtime_error.h"
#include "tests/forms/test_window.h"
#include "tests/win32/win32_fixture.h"

namespace kelmora::win32::testing {
namespace {

namespace fs = std::filesystem;
using forms::testing::FrmOther;
using forms::testing::FrmTest;

// Gives each test a folder for the files its dialogs pick. The process id in the name keeps test
// programs that run at the same time apart.
class Win32Dialogs : public Win32Test {
 protected:
  Win32Dialogs() {
    folder = fs::temp_directory_path() / ("kelmora-dialogs-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
  }
  ~Win32Dialogs() override {
    std::error_code ignored;
    // The overload with an error code is used so that a file still in use cannot make the
    // destructor throw.
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
};

TEST_F(Win32Dialogs, ModalShowDisablesTheOwnerAndTheOtherWindows) {
  // STATIC is a window class the system provides, so the owner needs no class registration of its
  // own.
  HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  backend.ownerWindow(owner);
  auto other = forms::theForm<FrmOther>();
  other->Show();
  auto win = forms::theForm<FrmTest>();
  // The steps are queued before the modal Show, which does not return until the window is closed.
  // They run while it is up, and the click on CmdQuit is what lets the test go on.
  user.waitUntil("the modal window", [] { return topWindow("Test") != nullptr; })
      .call([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_FALSE(IsWindowEnabled(backend.window(*other)));
        EXPECT_EQ(GetWindow(backend.window(*win), GW_OWNER), owner);
      })
      .click(at(win->CmdQuit));
  win->Show(forms::vbModal);
  EXPECT_FALSE(win->IsLoaded());
  // Both windows were disabled during the modal show, so being enabled here proves that its end
  // restored them.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(backend.window(*other)));
  other->Unload();
  DestroyWindow(owner);
}

// One message box to show, the button expected to have the focus and the button to click. Except
// in the box with a single button, the two differ, so a result cannot come from the default having
// been taken.
struct BoxCase {
  int32_t style;
  int defaultButton;  // the button that has the focus when the box comes up
  int click;
  forms::VbMsgBoxResult result;
};

const BoxCase kBoxes[] = {
    {forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, IDNO, IDYES, forms::vbYes},
    {forms::vbOKCancel | forms::vbExclamation, IDOK, IDCANCEL, forms::vbCancel},
    {forms::vbOKOnly | forms::vbInformation, IDOK, IDOK, forms::vbOK},
    {forms::vbAbortRetryIgnore | forms::vbCritical | forms::vbDefaultButton3, IDIGNORE, IDRETRY, forms::vbRetry},
    {forms::vbYesNoCancel | forms::vbQuestion, IDYES, IDNO, forms::vbNo},
    {forms::vbRetryCancel, IDRETRY, IDCANCEL, forms::vbCancel},
};

TEST_F(Win32Dialogs, MessageBoxesHaveVbsButtonsIconsDefaultAndTitle) {
  int shown = 0;
  for (const BoxCase& c : kBoxes) {
    // A title of its own lets the steps find this box and not the one before it.
    const std::string title = "Box " + std::to_string(shown++);
    // The lambdas hold title and c by reference. That works because MsgBox below returns only
    // after the box is answered, within the same turn of the loop.
    user.waitUntil(title, [&] { return topWindow(title) != nullptr; }).call([&] {
      HWND box = topWindow(title);
      EXPECT_EQ(GetFocus(), GetDlgItem(box, c.defaultButton)) << title;
      // The counter was already raised when the title was built, so 1 means the first box, "Box
      // 0".
      if (shown == 1) screenshot(box, "MessageBox");
    });
    user.answer(title, c.click);
    EXPECT_EQ(forms::MsgBox("Line one\rLine two", c.style, title), c.result) << title;
  }
  // An assertion, because the next line reads the first recorded box.
  ASSERT_EQ(user.boxes().size(), std::size(kBoxes));
  EXPECT_EQ(user.boxes()[0].Text, "Line one\rLine two") << "the prompt as it was given: the box breaks the line at CR";
  // Without a title the application's title is shown; Enter takes the default.
  user.waitUntil("untitled", [] { return topWindow("Kelmora") != nullptr; }).key(VK_RETURN);
  // No is made the default so that Enter gives a different answer from the first button, Yes.
  EXPECT_EQ(forms::MsgBox("Done", forms::vbYesNo | forms::vbDefaultButton2), forms::vbNo);
}

TEST_F(Win32Dialogs, SaveDialogTakesTheModelsTitleFilterFolderAndExtension) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  const fs::path existing = folder / "Module1_bak.bas";
  // The file must exist before the dialog opens, or the question about replacing it would not come
  // up. The name chosen below has no extension: "Module1_bak" has to get its ".bas" from
  // DefaultExt to meet this file.
  std::ofstream(existing) << "old";
  forms::CommonDialog& cdl = win->Cdl;
  cdl.DialogTitle("Save backup");
  cdl.Filter("Basic file(*.bas)|*.bas|All files|*.*");
  cdl.InitDir(folder.string());
  cdl.DefaultExt("*.bas");
  cdl.Flags(forms::cdlOFNOverwritePrompt);
  user.waitUntil("the dialog", [] { return topWindow("Save backup") != nullptr; })
      .call([] { screenshot(topWindow("Save backup"), "SaveDialog"); })
      .chooseFile("Save backup", "Module1_bak")
      // The file exists: the dialog asks before replacing it.
      .answer("Save backup", IDYES);
  cdl.ShowSave();
  // Compares the files the two paths lead to and not their spelling, which the dialog may change.
  EXPECT_TRUE(fs::equivalent(fs::path(cdl.FileName()), existing)) << cdl.FileName();
  // Filters count from 1, so this is the "*.bas" entry.
  EXPECT_EQ(cdl.FilterIndex(), 1);

  cdl.CancelError(true);
  user.cancelDialog("Save backup");
  // A ShowSave that simply returned would otherwise pass unnoticed, hence the failure added after
  // the call.
  try {
    cdl.ShowSave();
    ADD_FAILURE() << "a cancelled dialog raises with CancelError";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 32755);
  }
}

TEST_F(Win32Dialogs, OpenDialogRefusesAMissingFileWhenItMustExist) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  const fs::path present = folder / "Help.chm";
  std::ofstream(present) << "x";
  forms::CommonDialog& cdl = win->Cdl;
  cdl.DialogTitle("Search Help.chm");
  cdl.Filter("Html help file(*.chm)|*.chm");
  cdl.InitDir(folder.string());
  cdl.Flags(forms::cdlOFNFileMustExist);
  // Both choices belong to the one ShowOpen call below: the missing file is refused, the message
  // is confirmed, and the same dialog then takes the file that exists.
  user.chooseFile("Search Help.chm", (folder / "Missing.chm").string())
      .answer("", IDOK)  // the dialog says the file is not there (in a box without title) and stays
      .chooseFile("Search Help.chm", present.string());
  cdl.ShowOpen();
  EXPECT_TRUE(fs::equivalent(fs::path(cdl.FileName()), present)) << cdl.FileName();
}

}  // namespace
}  // namespace kelmora::win32::testing
