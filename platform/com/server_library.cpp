#include "platform/com/server_library.h"

#include <system_error>

namespace kelmora::com {

std::filesystem::path absoluteOrSame(const std::filesystem::path& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute;
}

void ServerLibrary::keepLoaded() { handle_ = nullptr; }

HRESULT ServerLibrary::DllGetClassObject(const CLSID& clsid, const IID& iid, void** out) const {
  return getClassObject_(clsid, iid, out);
}
HRESULT ServerLibrary::DllCanUnloadNow() const { return canUnloadNow_(); }
HRESULT ServerLibrary::DllRegisterServer() const { return registerServer_(); }
HRESULT ServerLibrary::DllUnregisterServer() const { return unregisterServer_(); }

}  // namespace kelmora::com
