#include <string>
#include <string_view>

#include "platform/core/device_name.h"
#include "platform/core/win32_path.h"

namespace kelmora::core {

namespace {
constexpr std::wstring_view kDeviceRoot = L"\\\\.\\";
}  // namespace

// The system itself knows its device names: the full path of one is
// \\.\NAME, with no folder below the device root (\\.\C:\x is a file).
bool isDeviceName(const std::filesystem::path& path) {
  const std::wstring full = fullPathName(path.native());  // empty: a name the system cannot resolve
  return full.size() > kDeviceRoot.size() && full.starts_with(kDeviceRoot) &&
         full.find(L'\\', kDeviceRoot.size()) == std::wstring::npos;
}

}  // namespace kelmora::core
