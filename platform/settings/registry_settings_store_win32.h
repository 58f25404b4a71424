#pragma once

#include <string>
#include <string_view>

#include "platform/core/windows_sdk.h"
#include "platform/settings/settings_store.h"

namespace kelmora::settings {

// The settings store of VB's own SaveSetting and GetSetting: one registry key
//   HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<appName>\<section>
// per section, one string value per key. Names match without regard to case,
// as the registry matches them; values may hold any text. Empty names are
// refused (RuntimeError 5), as VB refuses them. Tests pass another root key.
class RegistrySettingsStore final : public SettingsStore {
 public:
  explicit RegistrySettingsStore(HKEY root = HKEY_CURRENT_USER,
                                 std::wstring base = L"Software\\VB and VBA Program Settings");

  std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const override;
  // Raises RuntimeError with the system's text when the key cannot be written.
  void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool DeleteSetting(std::string_view appName, std::string_view section, std::string_view key = {}) override;

 private:
  std::wstring sectionKey(std::string_view appName, std::string_view section) const;

  HKEY root_;
  std::wstring base_;
};

}  // namespace kelmora::settings
