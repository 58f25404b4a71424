// The formatter's road inside the stand-in IDE through the library's own
// native windows, owned by the IDE's main window: the menu button clicked
// through the connection point, then keys, access keys, Tab, Enter and Esc,
// and the help buttons reaching the help viewer with the windows' handles.
// The project ends as `kelmora format` leaves it.
#include <filesystem>
#include <string>

#include "ide/code_module.h"
#include "ide/vb_project.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/caption_fit.h"
#include "tests/wine/ide_windows.h"

namespace kelmora::wine {
namespace {

namespace fs = std::filesystem;
using formatter::testing::kModuleCode;
using formatter::testing::ProjectFixture;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;
using win32::testing::lookAt;

bool sameFile(const std::string& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

class IdeFormatterRoad : public IdeWindows {
 protected:
  ProjectFixture p;
  NativeUser::Target selection = window("Vantrel [Project1]", "&Next   >>");
  NativeUser::Target formatter = window("Vantrel [Project1]", "&Format Code");
  NativeUser::Target button(const std::string& caption) { return control(formatter, caption); }
  bool enabled(const NativeUser::Target& target) { return target() && IsWindowEnabled(target()); }
};

TEST_F(IdeFormatterRoad, OwnedWindowsByKeysLeaveTheProjectAsKelmoraFormatDoes) {
  kelmora::testing::TempDir expected;
  for (const auto& entry : fs::directory_iterator(p.dir.path()))
    fs::copy_file(entry.path(), expected.path() / entry.path().filename());
  ASSERT_EQ(runProgram(kelmoraProgram(), {L"format", L"-i", L"--remove-empty-lines", L"--tab-width", L"2",
                                          (expected.path() / "Module1.bas").wstring()}),
            0);
  const fs::path chm = addInLibrary().parent_path() / "VerodezadOrid.chm";
  ASSERT_TRUE(fs::exists(chm)) << "the help file lies beside the library";

  p.activate("Module1");
  connect(L"Kelmora.CodeFormatter", p.vbe, p.services);
  ASSERT_EQ(menuButton()->Caption(), "Code Formatter");
  const std::string backup = (p.dir / "Module1_bak.bas").string();
  const NativeUser::Target text1 = controlOfClass(formatter, "Edit");
  HWND formatterWindow = nullptr, text1Window = nullptr;
  user.waitUntil("frmMain", [&] { return selection() != nullptr; })
      .call([&] {
        expectOwnedByTheIde(selection());
        lookAt(selection(), "frmMain_in_ide");
      })
      .key(VK_RETURN)  // "&Next   >>" is the Default button
      .waitUntil("FrmFormatter", [&] { return formatter() && GetActiveWindow() == formatter(); })
      .call([&] {
        formatterWindow = formatter();
        expectOwnedByTheIde(formatterWindow);
        EXPECT_FALSE(IsWindowEnabled(selection())) << "the selection window waits under the modal one";
        EXPECT_FALSE(IsWindowEnabled(main->hwnd())) << "so does the IDE";
        lookAt(formatterWindow, "FrmFormatter_in_ide");
      })
      // F1 on the backup box: its topic, the help window owned by the box.
      .click(text1)
      .focused(text1)
      .key(VK_F1)
      .waitUntil("F1's help", [&] { return p.viewer->calls().size() == 1; })
      .call([&] { text1Window = text1(); })
      // Tab goes on to "&Select ...", then "&Help" by its access key: the contents.
      .key(VK_TAB)
      .focused(button("&Select ..."))
      .key('H', NativeUser::kAlt)
      .waitUntil("the contents", [&] { return p.viewer->calls().size() == 2; })
      .key('S', NativeUser::kAlt)
      .chooseFile("Save As", backup)
      .waitUntil("the backup", [&] { return enabled(button("&Format Code")); })
      .key('F', NativeUser::kAlt)
      // The run is over once its Stop button is gone; a click before that is ignored.
      .waitUntil("the format run", [&] { return enabled(button("&Add to Module")) && !button("S&top")(); })
      .key('A', NativeUser::kAlt)
      .waitUntil("the write-back", [&] { return p.module("Module1")->CountOfLines() == 9; })
      .key('B', NativeUser::kAlt)  // "<< Go &Back"
      .waitUntil("the selection window again", [&] { return !formatter() && enabled(selection); })
      .key(VK_ESCAPE)  // "&Cancel" is the Cancel button
      .waitUntil("the add-in's windows closed", [&] { return !selection(); });
  menuButton()->Execute();
  user.run();

  EXPECT_TRUE(user.boxes().size() == 1 && user.boxes()[0].Title == "Save As");
  ASSERT_EQ(p.viewer->calls().size(), 2u);
  const auto& f1 = p.viewer->calls()[0];
  EXPECT_EQ(f1.owner, reinterpret_cast<htmlhelp::WindowHandle>(text1Window)) << "the native box owns its topic";
  EXPECT_EQ(f1.command, htmlhelp::HH_HELP_CONTEXT);
  EXPECT_EQ(f1.data, 1000u);
  EXPECT_TRUE(sameFile(f1.file, chm)) << f1.file;
  const auto& contents = p.viewer->calls()[1];
  EXPECT_EQ(contents.owner, reinterpret_cast<htmlhelp::WindowHandle>(formatterWindow));
  EXPECT_EQ(contents.command, htmlhelp::HH_DISPLAY_TOC);
  EXPECT_TRUE(sameFile(contents.file, chm)) << contents.file;
  EXPECT_EQ(slurp(backup), kModuleCode);

  p.project->Save();
  auto after = filesOf(p.dir.path());
  after.erase("Module1_bak.bas");
  EXPECT_EQ(after, filesOf(expected.path()));
  disconnect();
  EXPECT_EQ(p.vbe->CommandBars()->Item("Add-Ins")->Controls()->Count(), 0);
}

}  // namespace
}  // namespace kelmora::wine
