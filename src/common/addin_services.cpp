/*
 * Builds the add-ins' default services from the user's settings store and the system help viewer.
 */
#include "common/addin_services.h"

#include "platform/forms/services.h"
#include "platform/htmlhelp/missing_help_viewer.h"
#include "platform/htmlhelp/system_help_viewer.h"

namespace kelmora::common {

namespace {
constexpr std::string_view kMissingViewerTitle = "Help viewer missing";
}  // namespace

AddinServices defaultAddinServices() {
  AddinServices services;
  services.settings = settings::userSettingsStore();
  std::shared_ptr<htmlhelp::HelpViewer> viewer = htmlhelp::systemHelpViewer();
  // Keeps the rule that `help` is never null: without a system viewer, the replacement passes its
  // messages to an exclamation box.
  if (!viewer)
    viewer = std::make_shared<htmlhelp::MissingHelpViewer>(
        [](const std::string& message) { forms::MsgBox(message, forms::vbExclamation, kMissingViewerTitle); });
  services.help = viewer;
  return services;
}

}  // namespace kelmora::common
