#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/library_loader.h"
#include "platform/com/registry.h"
#include "platform/com/unknown.h"

// Marks the four exports of an in-process server library; the library is built
// with hidden visibility (kelmora_com_module) so nothing else leaves it. A
// Windows DLL exports only what is marked.
#if defined(_WIN32)
#define KELMORA_COM_EXPORT extern "C" __declspec(dllexport)
#else
#define KELMORA_COM_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace kelmora::com {

// The signatures of the four exports, as a host finds them.
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

// One creatable class of a server library.
struct ServerClass {
  CLSID clsid;
  std::string_view progId;
  std::string_view description;
  IClassFactory* (*newFactory)();  // a new factory holding one reference (newClassFactory<T>)
  bool addIn = false;              // listed for the host's add-in manager
};

// The body of DllGetClassObject: the factory of `clsid` asked for `iid`;
// CLASS_E_CLASSNOTAVAILABLE for a class the library does not have.
HRESULT serverGetClassObject(std::span<const ServerClass> classes, const CLSID& clsid,
                             const IID& iid, void** out) noexcept;

// What a library registers: its classes with `libraryPath` as the in-process
// server, an add-in entry (load behaviour 0) for each add-in class, and the
// type library (whose path defaults to the library's).
ServerRegistration serverRegistration(std::span<const ServerClass> classes,
                                      const std::optional<TypeLibRegistration>& typeLib,
                                      const std::filesystem::path& libraryPath);

// The bodies of DllRegisterServer and DllUnregisterServer: one atomic rewrite
// of `registry`; SELFREG_E_CLASS when it fails (the file then stays as it was).
HRESULT serverRegister(const ServerRegistration& server, Registry& registry) noexcept;
HRESULT serverUnregister(const ServerRegistration& server, Registry& registry) noexcept;

// The same in the default registry (defaultRegistry(), so KELMORA_REGISTRY
// applies) for the library that holds `libraryAddress`: pass the address of
// the library's own class table. A whole DllRegisterServer is then
//   return serverRegister(kClasses, kTypeLib, kClasses);
HRESULT serverRegister(std::span<const ServerClass> classes,
                       const std::optional<TypeLibRegistration>& typeLib,
                       const void* libraryAddress) noexcept;
HRESULT serverUnregister(std::span<const ServerClass> classes,
                         const std::optional<TypeLibRegistration>& typeLib,
                         const void* libraryAddress) noexcept;

}  // namespace kelmora::com
