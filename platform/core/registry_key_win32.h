#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/windows_sdk.h"

namespace kelmora::core {

// One open key of the system registry, closed when destroyed. Names and
// values are UTF-16, as the registry keeps them.
class RegistryKey {
 public:
  // The key `path` below `root`, created when missing; nothing (with
  // lastError()) when it cannot be created or opened for writing.
  static std::optional<RegistryKey> create(HKEY root, const std::wstring& path);
  // The existing key, for reading; nothing when it is missing.
  static std::optional<RegistryKey> open(HKEY root, const std::wstring& path);
  // Removes the key with everything below it; true when it is gone (or was never there).
  static bool removeTree(HKEY root, const std::wstring& path);

  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&&) = delete;
  RegistryKey(const RegistryKey&) = delete;
  ~RegistryKey();

  // An empty name is the key's default value. Both return whether it was written.
  bool setString(const std::wstring& name, const std::wstring& value);
  bool setDword(const std::wstring& name, uint32_t value);
  std::optional<std::wstring> getString(const std::wstring& name) const;
  std::optional<uint32_t> getDword(const std::wstring& name) const;
  bool removeValue(const std::wstring& name);

  // The Win32 error of the last create() or open() that gave nothing.
  static LSTATUS lastError();

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

}  // namespace kelmora::core
