#pragma once

#include <memory>
#include <string>

#include "addin/addin_connection.h"
#include "addin/host_contract.h"
#include "platform/com/com_object.h"

#ifdef _WIN32
#include "addin/extensibility_edge_win32.h"
#include "addin/extensibility_interfaces_win32.h"
#endif

namespace kelmora::addin {

#ifdef _WIN32
// On Windows the IDE calls the add-in interfaces themselves (vtable or IDispatch).
template <class ClassInterface>
using AddInComObject = com::ComObject<ClassInterface, IHostedAddIn, IDTExtensibilityCom, IDTExtensibility2Com>;
#else
template <class ClassInterface>
using AddInComObject = com::ComObject<ClassInterface, IHostedAddIn>;
#endif

// A connection class as a COM object: its class interface (ICodeFormatter,
// IContextHelpIndexer) and IHostedAddIn, both answered by QueryInterface,
// over the shared connection logic of AddinConnection. On Windows the IDE's
// IDTExtensibility and Office's _IDTExtensibility2 instead of the class
// interface, through the vtable and through IDispatch (whose identity is
// IDTExtensibility's).
template <class ClassInterface>
class AddInObject : public AddInComObject<ClassInterface>, public AddinConnection {
 public:
  explicit AddInObject(std::string menuCaption) : AddinConnection(std::move(menuCaption)) {}

  using AddinConnection::OnConnection;
  using AddinConnection::OnDisconnection;
  using AddinConnection::OnAddInsUpdate;
  using AddinConnection::OnStartupComplete;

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

#ifdef _WIN32
  // The class interfaces are C++ interfaces of the library and its hosts
  // (std::string and shared_ptr in their slots), not vtables a COM caller
  // could use: the IDE is never handed one.
  HRESULT KELMORA_COM_CALL QueryInterface(const IID& iid, void** out) override {
    if (iid != com::iidOf<ClassInterface>()) return AddInComObject<ClassInterface>::QueryInterface(iid, out);
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT KELMORA_COM_CALL OnConnection(IDispatch* VBInst, int32_t ConnectMode, IDispatch*, SAFEARRAY**) override {
    return edgeOnConnection(*this, VBInst, ConnectMode);
  }
  HRESULT KELMORA_COM_CALL OnDisconnection(int32_t RemoveMode, SAFEARRAY**) override {
    return edgeOnDisconnection(*this, RemoveMode);
  }
  HRESULT KELMORA_COM_CALL OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
  HRESULT KELMORA_COM_CALL OnStartupComplete(SAFEARRAY**) override { return S_OK; }
  HRESULT KELMORA_COM_CALL OnBeginShutdown(SAFEARRAY**) override { return S_OK; }

  HRESULT KELMORA_COM_CALL GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;  // a hand-written dispatch table, no type information
    return S_OK;
  }
  HRESULT KELMORA_COM_CALL GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT KELMORA_COM_CALL GetIDsOfNames(const IID&, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return edgeGetIDsOfNames(names, count, ids);
  }
  HRESULT KELMORA_COM_CALL Invoke(DISPID id, const IID& iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT* argError) override {
    return edgeInvoke(*this, id, iid, flags, params, result, argError);
  }
#endif

 protected:
  com::ComPtr<com::IUnknown> holdSelf() override {
    return com::ComPtr<com::IUnknown>(static_cast<IHostedAddIn*>(this));
  }
#ifdef _WIN32
  void* otherInterface(const IID& iid) override {
    return iid == com::kIidDispatch ? static_cast<IDispatch*>(static_cast<IDTExtensibilityCom*>(this)) : nullptr;
  }
#endif
};

}  // namespace kelmora::addin
