/*
 * Turns paths into spellings that Win32 calls accept, and handles back into plain paths. Both the
 * long-path decision and the device test rest on the full name Windows computes, so relative parts
 * and device names are resolved before any prefix is compared.
 */
#include "platform/core/win32_path.h"

#include <string_view>

namespace kelmora::core {

namespace {

// CreateDirectoryW's limit: MAX_PATH less an 8.3 file name.
constexpr size_t kLongPath = MAX_PATH - 12;

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";
constexpr std::wstring_view kShare = L"\\\\";
constexpr std::wstring_view kExtendedShare = L"\\\\?\\UNC\\";

}  // namespace

std::wstring fullPathName(const std::wstring& native) {
  const DWORD size = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
  // The first call counts the terminating null and a successful second one does not, so a length
  // reaching size means the name grew in between.
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

std::wstring win32Path(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  if (native.starts_with(kExtended) || native.starts_with(kDevice)) return native;
  const std::wstring full = fullPathName(native);
  // With MAX_PATH at 260 the limit is 248: a full name of 247 units keeps its given spelling, one
  // of 248 is extended. An empty result counts as short.
  if (full.size() < kLongPath || full.starts_with(kDevice)) return native;
  if (full.starts_with(kShare)) return std::wstring(kExtendedShare) + full.substr(kShare.size());
  return std::wstring(kExtended) + full;
}

bool isDevicePath(const std::wstring& native) { return fullPathName(native).starts_with(kDevice); }

std::filesystem::path finalPath(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= buffer.size()) return {};
  buffer.resize(n);
  // The share prefix begins with the plain extended one, so it is tested first; otherwise a share
  // would come out as "UNC\server\share".
  if (buffer.starts_with(kExtendedShare)) return std::wstring(kShare) + buffer.substr(kExtendedShare.size());
  if (buffer.starts_with(kExtended)) return buffer.substr(kExtended.size());
  return buffer;
}

}  // namespace kelmora::core
