/*
 * Reads and writes registry keys through the wide Win32 calls, with one object owning one open
 * handle. The factories hand out the object and leave their status in a per-thread variable; the
 * value methods then work on the handle until the destructor closes it. Failures come back as
 * false or an empty optional, not as exceptions.
 */
#include "platform/core/registry_key_win32.h"

#include <utility>

namespace kelmora::core {

namespace {
// A failure on another thread cannot overwrite this. A successful create() or open() sets it back
// to ERROR_SUCCESS, so read it before the next one on the same thread.
thread_local LSTATUS lastStatus = ERROR_SUCCESS;

// Counts the terminating NUL, which REG_SZ data should include: L"abc" gives (3 + 1) * 2 = 8
// bytes.
DWORD byteSize(const std::wstring& text) { return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)); }
}  // namespace

std::optional<RegistryKey> RegistryKey::create(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  lastStatus = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                                 &key, nullptr);
  if (lastStatus != ERROR_SUCCESS) return std::nullopt;
  return RegistryKey(key);
}

std::optional<RegistryKey> RegistryKey::open(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  lastStatus = ::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
  if (lastStatus != ERROR_SUCCESS) return std::nullopt;
  return RegistryKey(key);
}

bool RegistryKey::removeTree(HKEY root, const std::wstring& path) {
  const LSTATUS status = ::RegDeleteTreeW(root, path.c_str());
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) return false;
  // RegDeleteTree empties the key; the key itself goes with RegDeleteKey.
  const LSTATUS gone = ::RegDeleteKeyW(root, path.c_str());
  return gone == ERROR_SUCCESS || gone == ERROR_FILE_NOT_FOUND;
}

// The source is left with a null handle, so its destructor closes nothing and the key is closed
// only once.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegistryKey::~RegistryKey() {
  if (key_) ::RegCloseKey(key_);
}

bool RegistryKey::setString(const std::wstring& name, const std::wstring& value) {
  return ::RegSetValueExW(key_, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), byteSize(value)) == ERROR_SUCCESS;
}

bool RegistryKey::setDword(const std::wstring& name, uint32_t value) {
  const DWORD data = value;
  return ::RegSetValueExW(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
         ERROR_SUCCESS;
}

std::optional<std::wstring> RegistryKey::getString(const std::wstring& name) const {
  DWORD type = 0;
  DWORD size = 0;
  const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
  // Without a buffer the call reports just the type and the size in bytes.
  if (::RegQueryValueExW(key_, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  // One spare character covers an odd byte count. For L"abc" stored in 8 bytes this makes 5
  // characters, the second call reports 8 bytes, and trimming the NUL leaves 3. A value that has
  // meanwhile outgrown the buffer makes that call fail, and nothing is returned.
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (::RegQueryValueExW(key_, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  value.resize(size / sizeof(wchar_t));
  // The stored size may or may not count the terminating NUL.
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

std::optional<uint32_t> RegistryKey::getDword(const std::wstring& name) const {
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  // Data longer than four bytes fails the call itself; shorter data of another type is refused by
  // the type check.
  if (::RegQueryValueExW(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return data;
}

bool RegistryKey::removeValue(const std::wstring& name) {
  const LSTATUS status = ::RegDeleteValueW(key_, name.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

LSTATUS RegistryKey::lastError() { return lastStatus; }

}  // namespace kelmora::core
