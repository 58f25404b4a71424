/*
 * Gives the user a registry-backed store with the default root key and base path.
 */
#include "platform/settings/registry_settings_store_win32.h"
#include "platform/settings/settings_store.h"

namespace kelmora::settings {

std::shared_ptr<SettingsStore> userSettingsStore() { return std::make_shared<RegistrySettingsStore>(); }

}  // namespace kelmora::settings
