// The library's four in-process server exports.
#include <array>

#include "addin/addin_connection.h"
#include "addin/addin_factories.h"
#include "addin/host_contract.h"
#include "platform/com/module_count.h"
#include "platform/com/server_exports.h"

namespace kelmora::addin {
namespace {

// Both add-ins are registered; a row without a factory is a class the
// library does not make yet.
const std::array<com::ServerClass, 2> kClasses = {{
    {kCodeFormatterClsid, kCodeFormatterProgId, kCodeFormatterDescription, &newCodeFormatterFactory, true,
     kCodeFormatterCaption},
    {kContextHelpIndexerClsid, kContextHelpIndexerProgId, kContextHelpIndexerDescription, &newContextHelpIndexerFactory,
     true, kContextHelpIndexerCaption},
}};

// The description is the Code Formatter's own constant, so changing that constant renames the
// class and the type library together.
const com::TypeLibRegistration kTypeLib = {
    kTypeLibId, std::string(kTypeLibName), std::string(kCodeFormatterDescription), "1.0", {}};

}  // namespace
}  // namespace kelmora::addin

using namespace kelmora::com;
using kelmora::addin::kClasses;
using kelmora::addin::kTypeLib;

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllGetClassObject(const CLSID& clsid, const IID& iid, void** out) {
  // A row without a factory is refused here, before serverGetClassObject gets the table. The out
  // pointer is cleared as well, because a COM caller expects null beside a failure code.
  for (const ServerClass& c : kClasses)
    if (c.clsid == clsid && c.newFactory == nullptr) {
      if (out) *out = nullptr;
      return CLASS_E_CLASSNOTAVAILABLE;
    }
  return serverGetClassObject(kClasses, clsid, iid, out);
}

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllCanUnloadNow() {
  // This test comes first: once the forms session is shared, the answer is S_FALSE whatever
  // moduleCanUnloadNow would say.
  if (kelmora::addin::formsShared()) return S_FALSE;
  return moduleCanUnloadNow();
}

// Registering and unregistering take the same two tables, so a row added to kClasses reaches both.
KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllRegisterServer() { return serverRegister(kClasses, kTypeLib, &kClasses); }

KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllUnregisterServer() {
  return serverUnregister(kClasses, kTypeLib, &kClasses);
}
