/*
 * Creates add-in objects by ProgID and holds them between their connection and disconnection
 * calls. connect() creates the object, gives it the forms session and calls OnConnection; only on
 * success does it enter live_, the map that connected() and disconnect() consult.
 */
#include <cstdio>
#include <map>

#include "addin/host_contract.h"
#include "apps/kelmora-ide/addin_connector.h"
#include "ide/extensibility.h"
#include "platform/com/server_library.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/session.h"

namespace kelmora::ide_host {

namespace {

class LibraryConnector : public AddInConnector {
 public:
  LibraryConnector(std::shared_ptr<ide::VBE> vbe, com::Registry registry)
      : vbe_(std::move(vbe)), host_(std::move(registry)) {}
  // The destructor's body runs before the members are destroyed, so the add-ins are told while
  // vbe_ and host_ still exist. After an earlier disconnectAll() the map is empty and this does
  // nothing.
  ~LibraryConnector() override { disconnectAll(ide::kDisconnectHostShutdown); }

  bool connected(std::string_view progId) const override { return live_.contains(std::string(progId)); }

  // Connecting an add-in twice counts as success and does not call it again. The reference from
  // createInstance() is either released here on failure or kept in live_ until disconnect().
  std::string connect(std::string_view progId, int32_t connectMode) override {
    if (connected(progId)) return {};
    void* object = nullptr;
    const com::HRESULT hr = host_.createInstance(progId, nullptr, addin::IHostedAddIn::kIid, &object);
    if (hr < 0 || !object)
      return host_.lastError().empty() ? "The add-in's class could not be created." : host_.lastError();
    auto* addIn = static_cast<addin::IHostedAddIn*>(object);
    // Done before OnConnection, in which the add-in may already create windows.
    addIn->attachForms(forms::session());
    auto info = std::make_shared<ide::AddIn>();
    info->ProgId = std::string(progId);
    if (const auto entry = host_.registry().addIn(progId)) info->Description = entry->description;
    if (const auto clsid = host_.registry().classIdOf(progId)) info->Guid = com::toString(*clsid);
    info->Connect = true;
    ide::CustomArgs custom;
    try {
      addIn->extensibility().OnConnection(vbe_, connectMode, info, custom);
    } catch (const std::exception& e) {
      addIn->Release();
      return core::describe(e);
    }
    live_[std::string(progId)] = addIn;
    return {};
  }

  void disconnect(std::string_view progId, int32_t removeMode) override {
    const auto it = live_.find(std::string(progId));
    if (it == live_.end()) return;
    addin::IHostedAddIn* addIn = it->second;
    // Removed before the add-in is called, so connected() is already false while OnDisconnection
    // runs.
    live_.erase(it);
    ide::CustomArgs custom;
    try {
      addIn->extensibility().OnDisconnection(removeMode, custom);
    } catch (const std::exception& e) {
      // The add-in is gone from the host either way; say what it reported.
      std::fprintf(stderr, "kelmora-ide: %s: %s\n", std::string(progId).c_str(), core::describe(e).c_str());
    }
    addIn->Release();
  }

  void disconnectAll(int32_t removeMode) override {
    while (!live_.empty()) disconnect(live_.begin()->first, removeMode);
  }

 private:
  std::shared_ptr<ide::VBE> vbe_;
  com::ServerHost host_;
  // Raw pointers that each own one reference, so an entry must not be erased without a matching
  // Release().
  std::map<std::string, addin::IHostedAddIn*> live_;
};

}  // namespace

std::unique_ptr<AddInConnector> makeLibraryConnector(std::shared_ptr<ide::VBE> vbe, com::Registry registry) {
  return std::make_unique<LibraryConnector>(std::move(vbe), std::move(registry));
}

}  // namespace kelmora::ide_host
