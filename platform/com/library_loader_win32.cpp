#include <windows.h>

#include <string>

#include "platform/com/library_loader.h"
#include "platform/core/path_text.h"
#include "platform/core/system_message_win32.h"

namespace kelmora::com {

void* openLibrary(const std::filesystem::path& path, std::string& why) {
  // The library's own folder is searched for its dependencies, never the current one.
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) {
    const DWORD error = ::GetLastError();
    const std::string text = core::systemMessage(error);
    why = (text.empty() ? "error " + std::to_string(error) : text) + ": " + core::pathText(path);
  }
  return reinterpret_cast<void*>(module);
}

void* librarySymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

void closeLibrary(void* handle) { ::FreeLibrary(static_cast<HMODULE>(handle)); }

std::filesystem::path modulePath(const void* address) {
  HMODULE module = nullptr;
  // UNCHANGED_REFCOUNT takes no reference on the module, so there is none to give back with
  // FreeLibrary.
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
    return {};
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut off. A path of 300 characters fills
    // the first 260, then fits in 520.
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace kelmora::com
