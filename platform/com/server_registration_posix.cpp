#include <string>
#include <system_error>

#include "platform/com/server_exports.h"

namespace kelmora::com {

namespace {

template <typename Apply>
HRESULT inDefaultRegistry(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>& typeLib,
                          const void* libraryAddress, Apply apply) noexcept {
  try {
    const std::filesystem::path library = modulePath(libraryAddress);
    if (library.empty()) return SELFREG_E_CLASS;
    Registry registry = defaultRegistry();
    return apply(serverRegistration(classes, typeLib, library), registry);
  } catch (...) {
    return SELFREG_E_CLASS;  // no registry folder, or out of memory
  }
}

}  // namespace

HRESULT serverRegister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>& typeLib,
                       const void* libraryAddress) noexcept {
  return inDefaultRegistry(classes, typeLib, libraryAddress,
                           [](const ServerRegistration& s, Registry& r) { return serverRegister(s, r); });
}

HRESULT serverUnregister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>& typeLib,
                         const void* libraryAddress) noexcept {
  return inDefaultRegistry(classes, typeLib, libraryAddress,
                           [](const ServerRegistration& s, Registry& r) { return serverUnregister(s, r); });
}

}  // namespace kelmora::com
