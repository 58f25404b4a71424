#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/registry.h"
#include "platform/com/server_exports.h"
#include "platform/com/unknown.h"

namespace kelmora::com {

// Run-time error numbers of a library that cannot be used.
inline constexpr int32_t kErrLoadingLibrary = 48;  // "Error in loading DLL"
inline constexpr int32_t kErrNoEntryPoint = 453;   // "Can't find DLL entry point"

// One in-process server library, loaded with dlopen (RTLD_NOW | RTLD_LOCAL;
// LoadLibraryW on Windows), and its four exports. The path is made absolute
// first, so the loader's search path never decides which file is loaded. Unloaded when destroyed:
// the owner must know that no object of the library is alive (ServerHost does).
class ServerLibrary {
 public:
  // Raises RuntimeError kErrLoadingLibrary with the loader's message, or
  // kErrNoEntryPoint naming the missing export.
  explicit ServerLibrary(const std::filesystem::path& path);
  ~ServerLibrary();
  ServerLibrary(const ServerLibrary&) = delete;
  ServerLibrary& operator=(const ServerLibrary&) = delete;

  const std::filesystem::path& path() const { return path_; }

  HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** out) const;
  HRESULT DllCanUnloadNow() const;
  HRESULT DllRegisterServer() const;
  HRESULT DllUnregisterServer() const;

  // The library stays in the process when this object goes: for a library
  // whose objects may still be in use.
  void keepLoaded();

 private:
  std::filesystem::path path_;
  void* handle_ = nullptr;
  DllGetClassObjectFn getClassObject_ = nullptr;
  DllCanUnloadNowFn canUnloadNow_ = nullptr;
  DllRegisterServerFn registerServer_ = nullptr;
  DllUnregisterServerFn unregisterServer_ = nullptr;
};

// Creates objects of registered classes, loading each library once: the roles
// of CLSIDFromProgID, CoGetClassObject, CoCreateInstance and
// CoFreeUnusedLibraries for a host. Failures are result codes; lastError()
// then holds a sentence for the user.
class ServerHost {
 public:
  explicit ServerHost(Registry registry);
  // Unloads the libraries that agree to it; a library with live objects stays
  // loaded for the rest of the process, since its objects may outlive the host.
  ~ServerHost();
  ServerHost(const ServerHost&) = delete;
  ServerHost& operator=(const ServerHost&) = delete;

  const Registry& registry() const { return registry_; }

  // CO_E_CLASSSTRING for a ProgID that is not registered.
  HRESULT CLSIDFromProgID(std::string_view progId, CLSID* out);
  // REGDB_E_CLASSNOTREG, CO_E_DLLNOTFOUND, CO_E_ERRORINDLL, or the library's own result.
  HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** out);
  HRESULT createInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);
  HRESULT createInstance(std::string_view progId, IUnknown* outer, const IID& iid, void** out);

  // Unloads every library whose DllCanUnloadNow answers S_OK.
  void freeUnusedLibraries();
  size_t loadedLibraryCount() const { return libraries_.size(); }
  const std::string& lastError() const { return lastError_; }

 private:
  HRESULT fail(HRESULT hr, std::string message);

  Registry registry_;
  std::vector<std::unique_ptr<ServerLibrary>> libraries_;
  std::string lastError_;
};

}  // namespace kelmora::com
