/*
 * Gives the user a SettingsStore over INI files in the product's configuration folder.
 */
#include "platform/settings/config_folder.h"
#include "platform/settings/settings_store.h"

namespace kelmora::settings {

std::shared_ptr<SettingsStore> userSettingsStore() { return std::make_shared<SettingsStore>(productConfigFolder()); }

}  // namespace kelmora::settings
