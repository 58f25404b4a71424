#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/addin_services.h"
#include "ide/command_bars.h"
#include "ide/extensibility.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/forms/session.h"

namespace kelmora::addin {

// What both connection classes share: the connection to the IDE, the menu
// button in "Add-Ins" and its click, the disconnection (button deleted,
// "AutoShow" written, main window unloaded), IsLoaded and the services the
// windows get. A connection class derives from AddInObject<Interface>
// (addin_object.h), which adds the COM side, and supplies Show(), Hide()
// and unloadMainWindow():
//
//   class ContextHelpIndexer : public AddInObject<IContextHelpIndexer> {
//    public:
//     ContextHelpIndexer() : AddInObject("Help ID Indexer") {}
//     void Show() override;   // uses mVBInst and services()
//     void Hide() override;
//     ...
//    private:
//     void unloadMainWindow() override;   // disconnection, step 3
//   };
class AddinConnection : public ide::IDTExtensibility {
 public:
  explicit AddinConnection(std::string menuCaption);
  ~AddinConnection() override;

  // Errors end the connection at the failed step with a message box.
  void OnConnection(std::shared_ptr<ide::VBE> VBInst, int32_t ConnectMode, std::shared_ptr<ide::AddIn> AddInInst,
                    ide::CustomArgs& custom) override;
  // Every step runs even if an earlier one fails.
  void OnDisconnection(int32_t RemoveMode, ide::CustomArgs& custom) override;
  // The menu work of a connection at the VBA editor's start-up.
  void OnStartupComplete(ide::CustomArgs& custom) override;
  void OnAddInsUpdate(ide::CustomArgs&) override {}

  virtual bool IsLoaded() const { return IsLoaded_; }
  virtual void IsLoaded(bool value) { IsLoaded_ = value; }
  virtual std::shared_ptr<ide::CommandBarEvents> MenuEvents() const { return MenuEvents_; }
  // Setting it connects its Click to MenuEvents_Click (and drops the old one).
  virtual void MenuEvents(std::shared_ptr<ide::CommandBarEvents> events);
  // A button added to the "Add-Ins" bar with that caption; nothing when
  // there is no such bar or anything fails.
  virtual std::shared_ptr<ide::CommandBarControl> AddMyMenu(std::string& MenuCaption);
  virtual void Show() = 0;
  virtual void Hide() = 0;

  void MenuEvents_Click(const std::shared_ptr<ide::CommandBarControl>& CommandBarControl, bool& handled,
                        bool& CancelDefault);

  // The host's forms session for this library's windows (host_contract.h).
  void attachForms(forms::Session& hostSession);
  void useServices(const common::AddinServices& services) { services_ = services; }
  // The services given, else the user's own (built on first use).
  const common::AddinServices& services();

 protected:
  // Unloads the add-in's main window and forgets it.
  virtual void unloadMainWindow() = 0;
  // A reference to this object for as long as the result is held: the host
  // may disconnect and release the add-in from inside a wait of one of its
  // calls (a message box, the start window's choice), which then returns
  // into a live object.
  virtual com::ComPtr<com::IUnknown> holdSelf() = 0;
  // Whether OnDisconnection ran since the last OnConnection: a Show() that
  // waited for the user opens nothing more.
  bool disconnected() const { return disconnected_; }

  std::shared_ptr<ide::VBE> mVBInst;
  std::shared_ptr<ide::CommandBarControl> mMenuItem;

 private:
  // The button and its click, once per connection.
  void addMenuButton();

  std::string menuCaption_;
  bool IsLoaded_ = false;
  bool disconnected_ = false;
  bool menuAwaitsStartup_ = false;
  bool clicking_ = false;
  std::shared_ptr<ide::CommandBarEvents> MenuEvents_;
  ide::EventConnection click_;
  common::AddinServices services_;
};

// Whether some connection object handed this library's windows to a host's
// session: the library must then stay loaded (DllCanUnloadNow).
bool formsShared();

}  // namespace kelmora::addin
