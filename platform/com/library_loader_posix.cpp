#include <dlfcn.h>

#include <system_error>

#include "platform/com/library_loader.h"

namespace kelmora::com {

void* openLibrary(const std::filesystem::path& path, std::string& why) {
  ::dlerror();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears the message as it returns it, so it is called once and kept.
    const char* message = ::dlerror();
    why = message ? message : path.string();
  }
  return handle;
}

void* librarySymbol(void* handle, const char* name) { return ::dlsym(handle, name); }

void closeLibrary(void* handle) { ::dlclose(handle); }

std::filesystem::path modulePath(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname || info.dli_fname[0] == '\0') return {};
  std::error_code ec;
  // The loader may report the name as it was given, even a relative one. If a step of the
  // resolution fails, the result of the step before is returned.
  const auto absolute = std::filesystem::absolute(info.dli_fname, ec);
  if (ec) return info.dli_fname;
  const auto canonical = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute : canonical;
}

}  // namespace kelmora::com
