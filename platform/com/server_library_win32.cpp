/*
 * Implements loading and unloading of a server library with the Windows loader. The constructor
 * loads the module and looks up its four exports by name; a missing one frees the module again
 * before the error is raised, because the destructor will not run. The void* handle shared with
 * other platforms is turned back into an HMODULE for each loader call that needs it.
 */
#include "platform/com/server_library.h"

#include "platform/core/system_message_win32.h"
#include "platform/core/windows_sdk.h"
#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

HMODULE moduleOf(void* handle) { return static_cast<HMODULE>(handle); }

template <typename Fn>
Fn entryPoint(void* handle, const char* name, const std::filesystem::path& path) {
  const FARPROC symbol = ::GetProcAddress(moduleOf(handle), name);
  if (!symbol) {
    ::FreeLibrary(moduleOf(handle));
    throw core::RuntimeError(kErrNoEntryPoint,
                             std::string("Can't find DLL entry point ") + name + " in " + path.string());
  }
  // The step through void (*)() serves as a neutral function pointer type between FARPROC and the
  // real signature.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(symbol));
}

}  // namespace

ServerLibrary::ServerLibrary(const std::filesystem::path& path) : path_(absoluteOrSame(path)) {
  // The altered search order finds the library's own dependencies beside it.
  handle_ = ::LoadLibraryExW(path_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!handle_) {
    // GetLastError is read at once, since later system calls may overwrite the thread's error
    // code.
    const std::string why = core::systemMessage(::GetLastError());
    throw core::RuntimeError(kErrLoadingLibrary,
                             "Error in loading DLL: " + path_.string() + (why.empty() ? "" : ": " + why));
  }
  getClassObject_ = entryPoint<DllGetClassObjectFn>(handle_, "DllGetClassObject", path_);
  canUnloadNow_ = entryPoint<DllCanUnloadNowFn>(handle_, "DllCanUnloadNow", path_);
  registerServer_ = entryPoint<DllRegisterServerFn>(handle_, "DllRegisterServer", path_);
  unregisterServer_ = entryPoint<DllUnregisterServerFn>(handle_, "DllUnregisterServer", path_);
}

ServerLibrary::~ServerLibrary() {
  if (handle_) ::FreeLibrary(moduleOf(handle_));
}

}  // namespace kelmora::com
