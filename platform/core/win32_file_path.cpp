/*
 * Adds the extended prefix to long paths bound for Win32 calls and strips it from paths read back
 * from handles; the device test converts its path the same way before Windows expands it.
 */
#include "platform/core/win32_file_path.h"

#include <system_error>

namespace kelmora::core {

std::wstring win32Path(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::wstring& full = ec ? path.native() : absolute.native();
  // The absolute form is what gets measured, so a short relative path in a deep folder is still
  // extended.
  if (full.size() < MAX_PATH || full.rfind(L"\\\\?\\", 0) == 0) return path.native();
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

bool isDevicePath(const std::filesystem::path& path) {
  const std::wstring native = win32Path(path);
  const DWORD size = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring full(size, L'\0');
  if (::GetFullPathNameW(native.c_str(), size, full.data(), nullptr) == 0) return false;
  return full.rfind(L"\\\\.\\", 0) == 0;
}

std::filesystem::path finalPath(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  // On success the count leaves out the terminating null; a count that reaches the buffer size is
  // the room needed, hence one retry.
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= buffer.size()) return {};
  buffer.resize(n);
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buffer.substr(8);
  if (buffer.rfind(L"\\\\?\\", 0) == 0) return buffer.substr(4);
  return buffer;
}

}  // namespace kelmora::core
