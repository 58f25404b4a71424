// The IDE's main window reached by late binding: VBE.MainWindow.hWnd gives
// the handle of the stand-in's real top-level window (which needs a desktop,
// hence this program); an IDE that cannot say gets the add-ins' windows
// unowned.
#include <gtest/gtest.h>

#include "ide/late_bound/late_bound_vbe.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"
#include "tests/formatter_ui/wizard_fixture.h"
#include "tests/wine/ide_windows.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/standin_main_window.h"
#include "tests/wine/standin_object.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {
namespace {

using formatter::testing::ProjectFixture;

// Reads the handle three times over the window's life: 0 before it exists, the real handle while
// it does, and 0 again after the inner block has destroyed it.
TEST(MainWindow, GivesTheHandleOfTheIdesWindow) {
  ComApartment apartment;
  ProjectFixture p;
  const com::ComPtr<IDispatch> ideObject = standInVBE(p.vbe);
  const std::shared_ptr<ide::VBE> vbe = ide::lateBoundVBE(ideObject.get());
  EXPECT_EQ(vbe->MainWindow()->hWnd(), 0) << "an IDE without a native window says so";
  {
    StandInMainWindow ide(p.vbe);
    const auto main = vbe->MainWindow();
    ASSERT_TRUE(main);
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(main->hWnd()));
    EXPECT_EQ(hwnd, ide.hwnd());
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(::GetAncestor(hwnd, GA_ROOT), hwnd) << "a top-level window";
    EXPECT_EQ(main->Caption(), "Project1 - Stand-in IDE");
    // Taken after hWnd has been read once from this same main object, so the three reads below
    // must reuse that lookup and add none.
    const size_t before = StandInObject::totalLookups();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(main->hWnd(), reinterpret_cast<intptr_t>(ide.hwnd()));
    EXPECT_EQ(StandInObject::totalLookups() - before, 0u) << "hWnd was looked up once, above";
  }
  EXPECT_EQ(vbe->MainWindow()->hWnd(), 0) << "the window is gone";
}

using NoMainWindow = IdeWindows;

TEST_F(NoMainWindow, TheAddInsWindowsAreThenUnowned) {
  ProjectFixture p;
  p.activate("Module1");
  StandInOptions options;
  // Leaves the member out altogether, unlike the test above, where MainWindow exists and hWnd is
  // 0.
  options.mainWindow = false;
  connect(L"Kelmora.CodeFormatter", p.vbe, p.services, options);
  try {
    (void)ide::lateBoundVBE(ide.get())->MainWindow();
    ADD_FAILURE() << "no error";
  } catch (const core::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 438) << "the IDE's own error for a member it lacks";
  }
  ASSERT_EQ(menuButton()->Caption(), "Code Formatter") << "connected all the same";
  // Searches again on each call, so the script sees the window appear and later disappear instead
  // of holding on to an old handle.
  const auto selection = [] { return win32::testing::topWindow("Vantrel [Project1]"); };
  // The script is laid down before Execute opens the window. It waits for the window, checks that
  // it has no owner, and closes it with Escape.
  user.waitUntil("frmMain", [&] { return selection() != nullptr; })
      .call([&] { EXPECT_EQ(GetWindow(selection(), GW_OWNER), nullptr); })
      .key(VK_ESCAPE)  // "&Cancel"
      .waitUntil("frmMain closed", [&] { return selection() == nullptr; });
  menuButton()->Execute();
  user.run();
  disconnect();
}

}  // namespace
}  // namespace kelmora::wine
