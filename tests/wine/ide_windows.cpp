#include "tests/wine/ide_windows.h"

#include "platform/win32/window_classes.h"

namespace kelmora::wine {

using win32::testing::childOfClass;
using win32::testing::childWithText;
using win32::testing::textOf;

namespace {

// A form must be owned directly by the main window, while a dialog is picked by its Yes button,
// whoever owns it. Messages are posted, so their handlers run from the message loop and not inside
// the enumeration.
BOOL CALLBACK closeAddInWindow(HWND hwnd, LPARAM ideWindow) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (lstrcmpW(name, win32::kFormClass) == 0 && GetWindow(hwnd, GW_OWNER) == reinterpret_cast<HWND>(ideWindow))
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  else if (lstrcmpW(name, L"#32770") == 0 && GetDlgItem(hwnd, IDYES)) PostMessageW(hwnd, WM_COMMAND, IDYES, 0);
  return TRUE;
}

}  // namespace

void IdeWindows::connect(const wchar_t* progId, std::shared_ptr<ide::VBE> model, const common::AddinServices& services,
                         StandInOptions options) {
  // A failed ASSERT leaves connect() only, with the later members still empty; TearDown()
  // therefore tests `hosted`.
  ASSERT_EQ(regsvr32(false), 0);
  vbe = std::move(model);
  main = std::make_unique<StandInMainWindow>(vbe);
  main->show();
  ide = standInVBE(vbe, std::move(options));
  CLSID clsid{};
  ASSERT_EQ(::CLSIDFromProgID(progId, &clsid), S_OK);
  void* raw = nullptr;
  ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, addin::IHostedAddIn::kIid, &raw), S_OK);
  // A plain pointer that owns the reference from CoCreateInstance until TearDown() releases it.
  hosted = static_cast<addin::IHostedAddIn*>(raw);
  hosted->useServices(services);
  ASSERT_EQ(hosted->QueryInterface(addin::IDTExtensibilityCom::kIid, &raw), S_OK);
  extensibility = com::ComPtr<addin::IDTExtensibilityCom>::adopt(static_cast<addin::IDTExtensibilityCom*>(raw));
  SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_EQ(extensibility->OnConnection(ide.get(), ide::kConnectAfterStartup, nullptr, &custom), S_OK);
  ::SafeArrayDestroy(custom);
  // After a failed step the add-in's windows are closed, its questions
  // answered Yes (leave without saving): the test fails, but ends.
  user.whenAbandoned(
      [this] { EnumThreadWindows(GetCurrentThreadId(), &closeAddInWindow, reinterpret_cast<LPARAM>(main->hwnd())); });
}

void IdeWindows::disconnect() {
  SAFEARRAY* custom = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
  EXPECT_EQ(extensibility->OnDisconnection(ide::kDisconnectUserClosed, &custom), S_OK);
  ::SafeArrayDestroy(custom);
}

void IdeWindows::TearDown() {
  // The add-in's references go first, while the IDE object and the main window still exist.
  extensibility = {};
  if (hosted) hosted->Release();
  ide = {};
  main.reset();
}

std::shared_ptr<ide::CommandBarControl> IdeWindows::menuButton() const {
  return vbe->CommandBars()->Item("Add-Ins")->Controls()->Item(1);
}

NativeUser::Target IdeWindows::window(std::string title, std::string withChild) const {
  return [this, title, withChild] {
    // Read at each lookup, so without a main window the target yields null. The function holds
    // `this` and must not outlive the fixture.
    const HWND owner = main ? main->hwnd() : nullptr;
    return owner ? win32::testing::ownedWindow(owner, title, withChild) : nullptr;
  };
}

NativeUser::Target IdeWindows::control(NativeUser::Target window, std::string text, int nth) {
  return [window, text, nth] { return childWithText(window(), text, nth); };
}

NativeUser::Target IdeWindows::controlOfClass(NativeUser::Target window, std::string className, int nth) {
  return [window, className, nth] { return childOfClass(window(), className, nth); };
}

void IdeWindows::expectOwnedByTheIde(HWND hwnd) const {
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), main->hwnd()) << textOf(hwnd) << " is owned by the IDE's main window";
}

}  // namespace kelmora::wine
