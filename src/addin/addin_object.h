#pragma once

#include <memory>
#include <string>

#include "addin/addin_connection.h"
#include "addin/host_contract.h"
#include "platform/com/com_object.h"

namespace kelmora::addin {

// A connection class as a COM object: its class interface (ICodeFormatter,
// IContextHelpIndexer) and IHostedAddIn, both answered by QueryInterface,
// over the shared connection logic of AddinConnection. The objects that the
// library makes for the IDE on Windows add the IDE's own interfaces
// (addin_object_win32.h).
template <class ClassInterface>
class AddInObject : public com::ComObject<ClassInterface, IHostedAddIn>, public AddinConnection {
 public:
  using Interface = ClassInterface;

  explicit AddInObject(std::string menuCaption) : AddinConnection(std::move(menuCaption)) {}

  using AddinConnection::OnAddInsUpdate;
  using AddinConnection::OnConnection;
  using AddinConnection::OnDisconnection;
  using AddinConnection::OnStartupComplete;

  // IsLoaded is virtual in two unrelated bases, the class interface and AddinConnection. A method
  // inherited from one base does not implement the pure virtual of the other, so this override is
  // needed to serve both. The forwarding overrides below exist for the same reason.
  bool IsLoaded() const override { return AddinConnection::IsLoaded(); }
  void IsLoaded(bool value) override { AddinConnection::IsLoaded(value); }
  std::shared_ptr<ide::CommandBarEvents> MenuEvents() const override { return AddinConnection::MenuEvents(); }
  void MenuEvents(std::shared_ptr<ide::CommandBarEvents> events) override {
    AddinConnection::MenuEvents(std::move(events));
  }
  std::shared_ptr<ide::CommandBarControl> AddMyMenu(std::string& MenuCaption) override {
    return AddinConnection::AddMyMenu(MenuCaption);
  }

  void attachForms(forms::Session& hostSession) override { AddinConnection::attachForms(hostSession); }
  void useServices(const common::AddinServices& services) override { AddinConnection::useServices(services); }
  ide::IDTExtensibility& extensibility() override { return *this; }

 protected:
  com::ComPtr<com::IUnknown> holdSelf() override {
    return com::ComPtr<com::IUnknown>(static_cast<IHostedAddIn*>(this));
  }
};

}  // namespace kelmora::addin
