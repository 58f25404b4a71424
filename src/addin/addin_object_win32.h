#pragma once

#include "addin/addin_object.h"
#include "addin/extensibility_edge_win32.h"
#include "addin/extensibility_interfaces_win32.h"

namespace kelmora::addin {

// A connection class as the IDE on Windows meets it: the IDE calls the
// add-in interfaces themselves, IDTExtensibility and Office's
// _IDTExtensibility2, through the vtable and through IDispatch (whose
// identity is IDTExtensibility's), instead of the class interface. The
// library's class factories make these (addin_factories.h).
template <class Connection>
class IdeAddInObject final : public Connection, public IDTExtensibilityCom, public IDTExtensibility2Com {
 public:
  using Connection::OnAddInsUpdate;
  using Connection::OnConnection;
  using Connection::OnDisconnection;
  using Connection::OnStartupComplete;

  // The class interfaces are C++ interfaces of the library and its hosts
  // (std::string and shared_ptr in their slots), not vtables a COM caller
  // could use: the IDE is never handed one.
  HRESULT KELMORA_COM_CALL QueryInterface(const IID& iid, void** out) override {
    if (iid != com::iidOf<typename Connection::Interface>()) return Connection::QueryInterface(iid, out);
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  com::RefCount KELMORA_COM_CALL AddRef() override { return Connection::AddRef(); }
  com::RefCount KELMORA_COM_CALL Release() override { return Connection::Release(); }

  HRESULT KELMORA_COM_CALL OnConnection(IDispatch* VBInst, int32_t ConnectMode, IDispatch*, SAFEARRAY**) override {
    return edgeOnConnection(*this, VBInst, ConnectMode);
  }
  HRESULT KELMORA_COM_CALL OnDisconnection(int32_t RemoveMode, SAFEARRAY**) override {
    return edgeOnDisconnection(*this, RemoveMode);
  }
  HRESULT KELMORA_COM_CALL OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
  HRESULT KELMORA_COM_CALL OnStartupComplete(SAFEARRAY**) override { return edgeOnStartupComplete(*this); }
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

 protected:
  void* otherInterface(const IID& iid) override {
    if (iid == IDTExtensibilityCom::kIid) return static_cast<IDTExtensibilityCom*>(this);
    if (iid == IDTExtensibility2Com::kIid) return static_cast<IDTExtensibility2Com*>(this);
    return iid == com::kIidDispatch ? static_cast<IDispatch*>(static_cast<IDTExtensibilityCom*>(this)) : nullptr;
  }
};

}  // namespace kelmora::addin
