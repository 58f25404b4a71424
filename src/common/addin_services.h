#pragma once

#include <memory>

#include "platform/htmlhelp/help_viewer.h"
#include "platform/settings/settings_store.h"

namespace kelmora::common {

// The platform services that the add-ins' windows use. The connection class
// builds them once and hands them to its windows; tests pass their own (a
// store in a temporary folder, a recording help viewer).
struct AddinServices {
  std::shared_ptr<settings::SettingsStore> settings;
  std::shared_ptr<htmlhelp::HelpViewer> help;  // never null
};

// The user's settings store and help viewer. Without a viewer on this machine
// each help call tells the user which viewer to install.
AddinServices defaultAddinServices();

}  // namespace kelmora::common
