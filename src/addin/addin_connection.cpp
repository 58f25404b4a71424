#include "addin/addin_connection.h"

#include <exception>
#include <utility>

#include "ide/vbe.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/services.h"
#include "platform/settings/settings_store.h"

namespace kelmora::addin {

namespace {

constexpr std::string_view kAddInsBar = "Add-Ins";
constexpr std::string_view kSettingsSection = "Settings";
constexpr std::string_view kAutoShowKey = "AutoShow";
constexpr std::string_view kConnectionError = "The following error occurred:";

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
  if (!services_.settings || !services_.help) services_ = common::defaultAddinServices();
  return services_;
}

void AddinConnection::OnConnection(std::shared_ptr<ide::VBE> VBInst, int32_t ConnectMode,
                                   std::shared_ptr<ide::AddIn>, ide::CustomArgs&) {
  disconnected_ = false;
  try {
    mVBInst = std::move(VBInst);
    if (ConnectMode == ide::kConnectExternal) {
      Show();
      return;
    }
    std::string caption = menuCaption_;
    mMenuItem = AddMyMenu(caption);
    MenuEvents(ide::require(ide::require(mVBInst).Events()).CommandBarEvents(mMenuItem));
  } catch (const std::exception& e) {
    forms::MsgBox(std::string(kConnectionError) + "\r\n" + core::describe(e), forms::vbInformation,
                  forms::App().Title);
  }
}

void AddinConnection::OnDisconnection(int32_t, ide::CustomArgs&) {
  disconnected_ = true;
  try {
    ide::require(mMenuItem).Delete();
  } catch (const std::exception&) {
    // Connected without a button (ConnectMode 2) or the button is gone already.
  }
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
  click_ = MenuEvents_->Connect(
      [this](const std::shared_ptr<ide::CommandBarControl>& control, bool& handled, bool& cancelDefault) {
        MenuEvents_Click(control, handled, cancelDefault);
      });
}

std::shared_ptr<ide::CommandBarControl> AddinConnection::AddMyMenu(std::string& MenuCaption) {
  try {
    const auto bar = ide::require(ide::require(mVBInst).CommandBars()).Item(kAddInsBar);
    if (!bar) return nullptr;
    auto control = ide::require(bar->Controls()).Add(ide::kControlButton);
    ide::require(control).Caption(MenuCaption);
    return control;
  } catch (const std::exception&) {
    return nullptr;  // no button: the add-in cannot be opened from the menu
  }
}

void AddinConnection::MenuEvents_Click(const std::shared_ptr<ide::CommandBarControl>&, bool&, bool&) {
  const auto self = holdSelf();
  Show();
}

}  // namespace kelmora::addin
