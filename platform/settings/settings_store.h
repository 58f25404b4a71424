#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kelmora::settings {

// The per-user settings store: one INI file per application, "<appName>.ini",
// in the folder given at construction; inside it one INI section per section
// and one entry per key. Application, section and key names match without
// regard to ASCII case, as the Windows registry matches them.
//
// Values are bytes and may hold anything except CR and LF: SaveSetting refuses
// a value with a line break (RuntimeError 5) rather than storing something that
// would read back differently. Empty names, an application name with a slash
// or a NUL byte, and key names holding "=" are refused the same way.
//
// Every write replaces the file atomically. A missing or unreadable file reads
// as empty; damaged lines are skipped by readers and kept by writers.
class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path folder);
  virtual ~SettingsStore() = default;

  const std::filesystem::path& folder() const { return folder_; }
  // The file that holds `appName`'s settings: an existing file whose name
  // matches without regard to case, else "<folder>/<appName>.ini".
  std::filesystem::path fileFor(std::string_view appName) const;

  virtual std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const;
  // Creates the folder when needed. Raises RuntimeError when the file cannot be
  // read (other than missing) or written; the previous file then stays as it was.
  virtual void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                           std::string_view value);
  // Removes one key, or the whole section when `key` is empty; returns whether
  // anything was removed.
  virtual bool DeleteSetting(std::string_view appName, std::string_view section, std::string_view key = {});

 private:
  std::filesystem::path folder_;
};

// The user's own store: on Windows where VB's SaveSetting keeps settings
// (RegistrySettingsStore), elsewhere the INI files of the user's configuration
// folder (productConfigFolder()).
std::shared_ptr<SettingsStore> userSettingsStore();

}  // namespace kelmora::settings
