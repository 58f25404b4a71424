/*
 * Keeps settings as string values in the registry. Names are checked first, then joined into a key
 * path below the root, which is opened for reading or created for writing. Text is widened from
 * ANSI on the way in and narrowed on the way out. A read that finds nothing gives the caller's
 * default, a failed write raises, and a delete answers with its result.
 */
#include "platform/settings/registry_settings_store_win32.h"

#include <utility>

#include "platform/core/ansi_text_win32.h"
#include "platform/core/registry_key_win32.h"
#include "platform/core/runtime_error.h"
#include "platform/core/system_message_win32.h"

namespace kelmora::settings {

namespace {

using core::RegistryKey;

[[noreturn]] void invalidArgument() {
  throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
}

// The key becomes a value name and not a part of the path, so a backslash in it is accepted; an
// empty key passes just for DeleteSetting, where it means the whole section.
void checkNames(std::string_view appName, std::string_view section, std::string_view key, bool keyMayBeEmpty) {
  // A backslash would reach another key than the one named.
  const auto bad = [](std::string_view name) { return name.empty() || name.find('\\') != std::string_view::npos; };
  if (bad(appName) || bad(section) || (key.empty() && !keyMayBeEmpty)) invalidArgument();
}

}  // namespace

// The base class gets an empty folder because the three overrides work on root_ and base_ instead.
RegistrySettingsStore::RegistrySettingsStore(HKEY root, std::wstring base)
    : SettingsStore({}), root_(root), base_(std::move(base)) {}

// With the default base, "Demo" and "Main" give Software\VB and VBA Program Settings\Demo\Main.
// Callers run checkNames first, since a backslash in either name would add a level.
std::wstring RegistrySettingsStore::sectionKey(std::string_view appName, std::string_view section) const {
  return base_ + L"\\" + core::wideFromAnsi(appName) + L"\\" + core::wideFromAnsi(section);
}

std::string RegistrySettingsStore::GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                                              std::string_view defaultValue) const {
  checkNames(appName, section, key, false);
  const auto sectionKeyOpen = RegistryKey::open(root_, sectionKey(appName, section));
  if (!sectionKeyOpen) return std::string(defaultValue);
  const auto value = sectionKeyOpen->getString(core::wideFromAnsi(key));
  return value ? core::ansiFromWide(*value) : std::string(defaultValue);
}

void RegistrySettingsStore::SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                                        std::string_view value) {
  checkNames(appName, section, key, false);
  auto sectionKeyOpen = RegistryKey::create(root_, sectionKey(appName, section));
  if (sectionKeyOpen && sectionKeyOpen->setString(core::wideFromAnsi(key), core::wideFromAnsi(value))) return;
  // RegistryKey::lastError() is asked just when the key could not be created; a value that could
  // not be set is reported as a general write fault.
  const LSTATUS status = sectionKeyOpen ? ERROR_WRITE_FAULT : RegistryKey::lastError();
  const std::string why = core::systemMessage(static_cast<uint32_t>(status));
  throw core::RuntimeError(core::err::kPermissionDenied, why.empty() ? "Permission denied" : why);
}

bool RegistrySettingsStore::DeleteSetting(std::string_view appName, std::string_view section, std::string_view key) {
  checkNames(appName, section, key, true);
  const std::wstring path = sectionKey(appName, section);
  auto sectionKeyOpen = RegistryKey::open(root_, path);
  if (!sectionKeyOpen) return false;
  if (key.empty()) {
    // The opened key served to tell a missing section from a present one; it is let go before the
    // tree under the same path is removed.
    sectionKeyOpen.reset();
    return RegistryKey::removeTree(root_, path);
  }
  const std::wstring name = core::wideFromAnsi(key);
  // An absent value ends the call here, before the key is taken again through create, the call
  // SaveSetting writes through.
  if (!sectionKeyOpen->getString(name)) return false;
  auto writable = RegistryKey::create(root_, path);
  return writable && writable->removeValue(name);
}

}  // namespace kelmora::settings
