#include "platform/com/server_exports.h"

#include <string>
#include <system_error>

namespace kelmora::com {

HRESULT serverGetClassObject(std::span<const ServerClass> classes, const CLSID& clsid, const IID& iid,
                             void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const auto& c : classes) {
    if (c.clsid != clsid) continue;
    IClassFactory* factory = nullptr;
    try {
      factory = c.newFactory();
    } catch (...) {
      return E_OUTOFMEMORY;  // the only thing a factory's construction can run out of
    }
    const HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

ServerRegistration serverRegistration(std::span<const ServerClass> classes,
                                      const std::optional<TypeLibRegistration>& typeLib,
                                      const std::filesystem::path& libraryPath) {
  ServerRegistration server;
  for (const auto& c : classes) {
    server.classes.push_back({c.clsid, std::string(c.progId), std::string(c.description), libraryPath, "Apartment"});
    if (c.addIn) server.addIns.push_back({std::string(c.progId), std::string(c.description), 0});
  }
  server.typeLib = typeLib;
  if (server.typeLib && server.typeLib->path.empty()) server.typeLib->path = libraryPath;
  return server;
}

HRESULT serverRegister(const ServerRegistration& server, Registry& registry) noexcept {
  try {
    registry.registerServer(server);
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;  // the result code is all a registering host can be told
  }
}

HRESULT serverUnregister(const ServerRegistration& server, Registry& registry) noexcept {
  try {
    registry.unregisterServer(server);
    return S_OK;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // namespace kelmora::com
