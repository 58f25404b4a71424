#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/host_contract.h"
#include "common/addin_services.h"
#include "ide/command_bars.h"
#include "ide/vbe.h"
#include "platform/com/com_ptr.h"
#include "tests/win32/native_user.h"
#include "tests/wine/standin_ide.h"
#include "tests/wine/standin_main_window.h"
#include "tests/wine/wine_support.h"

namespace kelmora::wine {

using win32::testing::NativeUser;

// The add-in library inside the stand-in IDE as the IDE loads it: registered
// with regsvr32, the add-in created by ProgID and connected through
// IDTExtensibility with a VBE whose MainWindow is a real window. The library
// is handed the test's services but no forms session, so its windows are its
// own native ones; the user finds them as windows the IDE's main window owns.
class IdeWindows : public ::testing::Test {
 protected:
  void TearDown() override;

  void connect(const wchar_t* progId, std::shared_ptr<ide::VBE> vbe, const common::AddinServices& services,
               StandInOptions options = {});
  void disconnect();
  // The add-in's button in the model's "Add-Ins" bar.
  std::shared_ptr<ide::CommandBarControl> menuButton() const;

  // The visible window with that title owned by the IDE's main window and,
  // when `withChild` is given, holding a child with that text (two windows
  // may share a title).
  NativeUser::Target window(std::string title, std::string withChild = {}) const;
  // The `nth` visible child of the window with that text (a caption).
  static NativeUser::Target control(NativeUser::Target window, std::string text, int nth = 0);
  static NativeUser::Target controlOfClass(NativeUser::Target window, std::string className, int nth = 0);
  // The window was found and the IDE's main window owns it.
  void expectOwnedByTheIde(HWND hwnd) const;

  ComApartment apartment;
  NativeUser user;
  std::shared_ptr<ide::VBE> vbe;
  std::unique_ptr<StandInMainWindow> main;
  com::ComPtr<IDispatch> ide;
  addin::IHostedAddIn* hosted = nullptr;
  com::ComPtr<addin::IDTExtensibilityCom> extensibility;
};

}  // namespace kelmora::wine
