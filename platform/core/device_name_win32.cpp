#include "platform/core/device_name.h"

#include <string>
#include <string_view>

#include "platform/core/windows_sdk.h"

namespace kelmora::core {

namespace {
constexpr std::wstring_view kDeviceRoot = L"\\\\.\\";
}  // namespace

// The system itself knows its device names: the full path of one is
// \\.\NAME, with no folder below the device root (\\.\C:\x is a file).
bool isDeviceName(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  const DWORD size = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;  // no full path: not a name the system resolves to a device
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(text.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return false;
  full.resize(length);
  return full.size() > kDeviceRoot.size() && full.starts_with(kDeviceRoot) &&
         full.find(L'\\', kDeviceRoot.size()) == std::wstring::npos;
}

}  // namespace kelmora::core
