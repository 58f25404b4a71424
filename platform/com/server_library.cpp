#include "platform/com/server_library.h"

#include <system_error>
#include <utility>

#include "platform/com/library_loader.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

template <typename Fn>
Fn entryPoint(void* handle, const char* name, const std::filesystem::path& path) {
  void* symbol = librarySymbol(handle, name);
  if (!symbol) {
    // The throw below leaves the ServerLibrary constructor, and a destructor does not run for an
    // object whose constructor failed, so the handle must be closed here.
    closeLibrary(handle);
    throw core::RuntimeError(kErrNoEntryPoint,
                             std::string("Can't find DLL entry point ") + name + " in " + core::pathText(path));
  }
  return reinterpret_cast<Fn>(symbol);
}

std::filesystem::path absoluteOrSame(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload reports failure in ec; the path is then used as it was given.
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute;
}

}  // namespace

ServerLibrary::ServerLibrary(const std::filesystem::path& path) : path_(absoluteOrSame(path)) {
  std::string why;
  handle_ = openLibrary(path_, why);
  if (!handle_) throw core::RuntimeError(kErrLoadingLibrary, "Error in loading DLL: " + why);
  getClassObject_ = entryPoint<DllGetClassObjectFn>(handle_, "DllGetClassObject", path_);
  canUnloadNow_ = entryPoint<DllCanUnloadNowFn>(handle_, "DllCanUnloadNow", path_);
  registerServer_ = entryPoint<DllRegisterServerFn>(handle_, "DllRegisterServer", path_);
  unregisterServer_ = entryPoint<DllUnregisterServerFn>(handle_, "DllUnregisterServer", path_);
}

ServerLibrary::~ServerLibrary() {
  if (handle_) closeLibrary(handle_);
}

// With a null handle_ the destructor skips closeLibrary, so the library's code stays mapped for
// objects that still call into it.
void ServerLibrary::keepLoaded() { handle_ = nullptr; }

HRESULT ServerLibrary::DllGetClassObject(const CLSID& clsid, const IID& iid, void** out) const {
  return getClassObject_(clsid, iid, out);
}
HRESULT ServerLibrary::DllCanUnloadNow() const { return canUnloadNow_(); }
HRESULT ServerLibrary::DllRegisterServer() const { return registerServer_(); }
HRESULT ServerLibrary::DllUnregisterServer() const { return unregisterServer_(); }

ServerHost::ServerHost(Registry registry) : registry_(std::move(registry)) {}

ServerHost::~ServerHost() {
  // The order matters: libraries that agree are really unloaded first, and only those still in the
  // list are then detached from their handles before the vector destroys them.
  freeUnusedLibraries();
  for (auto& library : libraries_) library->keepLoaded();
}

HRESULT ServerHost::fail(HRESULT hr, std::string message) {
  lastError_ = std::move(message);
  return hr;
}

HRESULT ServerHost::CLSIDFromProgID(std::string_view progId, CLSID* out) {
  if (!out) return E_POINTER;
  const auto clsid = registry_.classIdOf(progId);
  if (!clsid) return fail(CO_E_CLASSSTRING, "The class " + std::string(progId) + " is not registered");
  *out = *clsid;
  return S_OK;
}

HRESULT ServerHost::getClassObject(const CLSID& clsid, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const auto info = registry_.classInfo(clsid);
  if (!info || info->libraryPath.empty()) return fail(REGDB_E_CLASSNOTREG, "Class not registered: " + toString(clsid));
  const std::filesystem::path path = absoluteOrSame(info->libraryPath);
  ServerLibrary* library = nullptr;
  for (const auto& loaded : libraries_)
    if (loaded->path() == path) library = loaded.get();
  if (!library) {
    try {
      libraries_.push_back(std::make_unique<ServerLibrary>(path));
    } catch (const core::RuntimeError& e) {
      return fail(e.Number() == kErrNoEntryPoint ? CO_E_ERRORINDLL : CO_E_DLLNOTFOUND, e.Description());
    }
    library = libraries_.back().get();
  }
  const HRESULT hr = library->DllGetClassObject(clsid, iid, out);
  if (failed(hr)) return fail(hr, describeResult(hr));
  return hr;
}

HRESULT ServerHost::createInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  void* factoryPointer = nullptr;
  const HRESULT got = getClassObject(clsid, kIidClassFactory, &factoryPointer);
  // getClassObject has already recorded the message, so the code is passed on without calling
  // fail() again.
  if (failed(got)) return got;
  auto* factory = static_cast<IClassFactory*>(factoryPointer);
  const HRESULT hr = factory->CreateInstance(outer, iid, out);
  // The factory was needed for one call only; a created object is held by the reference in *out.
  factory->Release();
  if (failed(hr)) return fail(hr, describeResult(hr));
  return hr;
}

HRESULT ServerHost::createInstance(std::string_view progId, IUnknown* outer, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CLSID clsid;
  const HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (failed(hr)) return hr;
  return createInstance(clsid, outer, iid, out);
}

void ServerHost::freeUnusedLibraries() {
  // Erasing an entry destroys its ServerLibrary, which closes the handle.
  std::erase_if(libraries_, [](const auto& library) { return library->DllCanUnloadNow() == S_OK; });
}

}  // namespace kelmora::com
