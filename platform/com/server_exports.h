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

// Marks the four exports of an in-process server library:
//   KELMORA_COM_EXPORT HRESULT KELMORA_COM_API DllCanUnloadNow() { ... }
// On Windows they are the system's STDAPI functions, exported undecorated by
// the library's .def file (kelmora_com_module); elsewhere the library is built
// with hidden visibility so nothing else leaves it.
#ifdef _WIN32
#define KELMORA_COM_EXPORT extern "C"
#define KELMORA_COM_API STDAPICALLTYPE
#else
#define KELMORA_COM_EXPORT extern "C" __attribute__((visibility("default")))
#define KELMORA_COM_API
#endif

namespace kelmora::com {

// The signatures of the four exports, as a host finds them.
using DllGetClassObjectFn = HRESULT(KELMORA_COM_API*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFn = HRESULT(KELMORA_COM_API*)();
using DllRegisterServerFn = HRESULT(KELMORA_COM_API*)();
using DllUnregisterServerFn = HRESULT(KELMORA_COM_API*)();

// One creatable class of a server library.
struct ServerClass {
  CLSID clsid;
  std::string_view progId;
  std::string_view description;
  IClassFactory* (*newFactory)();      // a new factory holding one reference (newClassFactory<T>)
  bool addIn = false;                  // listed for the host's add-in manager
  std::string_view friendlyName = {};  // the add-in manager's name for it; empty: the description
};

// The body of DllGetClassObject: the factory of `clsid` asked for `iid`;
// CLASS_E_CLASSNOTAVAILABLE for a class the library does not have.
HRESULT serverGetClassObject(std::span<const ServerClass> classes, const CLSID& clsid, const IID& iid,
                             void** out) noexcept;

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

// The same in the platform's registry for the library that holds
// `libraryAddress` (pass the address of the library's own class table):
// on Windows the system registry (server_registration_win32.cpp), elsewhere
// defaultRegistry(), so KELMORA_REGISTRY applies. A whole DllRegisterServer
// is then
//   return serverRegister(kClasses, kTypeLib, kClasses);
HRESULT serverRegister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>& typeLib,
                       const void* libraryAddress) noexcept;
HRESULT serverUnregister(std::span<const ServerClass> classes, const std::optional<TypeLibRegistration>& typeLib,
                         const void* libraryAddress) noexcept;

}  // namespace kelmora::com
