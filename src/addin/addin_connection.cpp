#include "addin/addin_connection.h"

#include <exception>
#include <string>
#include <utility>

#include "ide/vbe.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/services.h"
#include "platform/settings/settings_store.h"

namespace kelmora::addin {

namespace {

// The editor's Add-Ins menu, found through CommandBars.Item by the bar's
// Name, which the Office command bars keep the same in every UI language
// (NameLocal is the translated one; public documentation of the Office
// CommandBar object). No documented control ID of the Add-Ins popup was
// found, so it is not looked up by ID; the name is the way.
constexpr std::string_view kAddInsBar = "Add-Ins";
constexpr std::string_view kSettingsSection = "Settings";
constexpr std::string_view kAutoShowKey = "AutoShow";
constexpr std::string_view kConnectionError = "The following error occurred:";

// In the VBA editor a menu button's Click reaches every event source of a
// button with the same Tag (public documentation of the Office command
// bars): each button of ours carries a Tag no other button has.
std::string uniqueTag(std::string_view caption) {
  static uint32_t made = 0;
  return "Kelmora " + std::string(caption) + " " + std::to_string(++made);
}

// One flag for the whole library, not per connection. attachForms sets it and nothing clears it,
// so formsShared() stays true after the lending object is gone.
bool& sharedFlag() {
  static bool shared = false;
  return shared;
}

}  // namespace

bool formsShared() { return sharedFlag(); }

AddinConnection::AddinConnection(std::string menuCaption) : menuCaption_(std::move(menuCaption)) {}

AddinConnection::~AddinConnection() = default;

void AddinConnection::attachForms(forms::Session& hostSession) {
  if (&hostSession == &forms::session()) return;
  forms::shareSession(&hostSession);
  sharedFlag() = true;
}

const common::AddinServices& AddinConnection::services() {
  // Both members must be set: if either is missing, the whole set is replaced by the defaults,
  // including the one that was given.
  if (!services_.settings || !services_.help) services_ = common::defaultAddinServices();
  return services_;
}

void AddinConnection::OnConnection(std::shared_ptr<ide::VBE> VBInst, int32_t ConnectMode, std::shared_ptr<ide::AddIn>,
                                   ide::CustomArgs&) {
  disconnected_ = false;
  menuAwaitsStartup_ = false;
  try {
    mVBInst = std::move(VBInst);
    if (ConnectMode == ide::kConnectExternal) {
      Show();
      return;
    }
    // At the VBA editor's start-up its menus are not all there yet: the
    // button is added when the editor says its start-up is complete
    // (reported by users of public open-source add-ins for the editor).
    if (ConnectMode == ide::kConnectStartup && ide::require(mVBInst).Host() == ide::HostKind::Vba) {
      menuAwaitsStartup_ = true;
      return;
    }
    addMenuButton();
  } catch (const std::exception& e) {
    forms::MsgBox(std::string(kConnectionError) + "\r\n" + core::describe(e), forms::vbInformation, forms::App().Title);
  }
}

void AddinConnection::OnStartupComplete(ide::CustomArgs&) {
  if (!menuAwaitsStartup_ || disconnected_) return;
  menuAwaitsStartup_ = false;
  try {
    addMenuButton();
  } catch (const std::exception& e) {
    forms::MsgBox(std::string(kConnectionError) + "\r\n" + core::describe(e), forms::vbInformation, forms::App().Title);
  }
}

void AddinConnection::addMenuButton() {
  if (mMenuItem) return;  // never a second button for one connection
  std::string caption = menuCaption_;
  mMenuItem = AddMyMenu(caption);
  MenuEvents(ide::require(ide::require(mVBInst).Events()).CommandBarEvents(mMenuItem));
}

void AddinConnection::OnDisconnection(int32_t, ide::CustomArgs&) {
  disconnected_ = true;
  menuAwaitsStartup_ = false;
  try {
    ide::require(mMenuItem).Delete();
  } catch (const std::exception&) {
    // Connected without a button (ConnectMode 2) or the button is gone already.
  }
  mMenuItem = nullptr;
  click_.disconnect();
  try {
    const bool shown = IsLoaded();
    services().settings->SaveSetting(forms::App().Title, kSettingsSection, kAutoShowKey, shown ? "1" : "0");
    if (shown) IsLoaded(false);
  } catch (const std::exception&) {
    // Disconnection goes on whatever the settings store says.
  }
  try {
    unloadMainWindow();
  } catch (const std::exception&) {
  }
}

void AddinConnection::MenuEvents(std::shared_ptr<ide::CommandBarEvents> events) {
  click_.disconnect();
  MenuEvents_ = std::move(events);
  if (!MenuEvents_) return;
  click_ = MenuEvents_->Connect([this](const std::shared_ptr<ide::CommandBarControl>& control, bool& handled,
                                       bool& cancelDefault) { MenuEvents_Click(control, handled, cancelDefault); });
}

std::shared_ptr<ide::CommandBarControl> AddinConnection::AddMyMenu(std::string& MenuCaption) {
  try {
    const auto bar = ide::require(ide::require(mVBInst).CommandBars()).Item(kAddInsBar);
    if (!bar) return nullptr;
    auto control = ide::require(bar->Controls()).Add(ide::kControlButton);
    ide::require(control).Caption(MenuCaption);
    if (ide::require(mVBInst).Host() == ide::HostKind::Vba) control->Tag(uniqueTag(MenuCaption));
    return control;
  } catch (const std::exception&) {
    return nullptr;  // no button: the add-in cannot be opened from the menu
  }
}

void AddinConnection::MenuEvents_Click(const std::shared_ptr<ide::CommandBarControl>&, bool&, bool&) {
  // One action per click: a Click the VBA editor raises again while the
  // first one's Show() still runs (the indexer's start window waits in the
  // host's message loop) is the same click.
  if (clicking_ && mVBInst && mVBInst->Host() == ide::HostKind::Vba) return;
  const auto self = holdSelf();
  clicking_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{clicking_};
  Show();
}

}  // namespace kelmora::addin
