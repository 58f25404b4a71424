/*
 * Implements loading and unloading of a server library with the dlopen family. The constructor
 * opens the file and then resolves the four exports, so a fully built object has all its function
 * pointers set. Failure at either step raises a RuntimeError and leaves no open handle behind.
 */
#include "platform/com/server_library.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

template <typename Fn>
Fn entryPoint(void* handle, const char* name, const std::filesystem::path& path) {
  void* symbol = ::dlsym(handle, name);
  if (!symbol) {
    ::dlclose(handle);
    throw core::RuntimeError(kErrNoEntryPoint,
                             std::string("Can't find DLL entry point ") + name + " in " + path.string());
  }
  return reinterpret_cast<Fn>(symbol);
}

}  // namespace

// The dlerror call clears any older message, so the text read after a failed dlopen belongs to
// that call. RTLD_NOW makes unresolved symbols fail here and not at a later call.
ServerLibrary::ServerLibrary(const std::filesystem::path& path) : path_(absoluteOrSame(path)) {
  ::dlerror();
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    throw core::RuntimeError(kErrLoadingLibrary,
                             std::string("Error in loading DLL: ") + (why ? why : path_.string()));
  }
  getClassObject_ = entryPoint<DllGetClassObjectFn>(handle_, "DllGetClassObject", path_);
  canUnloadNow_ = entryPoint<DllCanUnloadNowFn>(handle_, "DllCanUnloadNow", path_);
  registerServer_ = entryPoint<DllRegisterServerFn>(handle_, "DllRegisterServer", path_);
  unregisterServer_ = entryPoint<DllUnregisterServerFn>(handle_, "DllUnregisterServer", path_);
}

ServerLibrary::~ServerLibrary() {
  if (handle_) ::dlclose(handle_);
}

}  // namespace kelmora::com
