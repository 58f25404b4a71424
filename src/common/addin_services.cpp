#include "common/addin_services.h"

#include "platform/htmlhelp/process_help_viewer.h"

namespace kelmora::common {

namespace {

// Stands in when no help viewer is installed: nothing can be shown.
class NoHelpViewer : public htmlhelp::HelpViewer {
 public:
  bool htmlHelp(htmlhelp::WindowHandle, std::string_view, uint32_t, uint32_t) override {
    return false;
  }
};

}  // namespace

AddinServices defaultAddinServices() {
  AddinServices services;
  services.settings = settings::userSettingsStore();
  std::shared_ptr<htmlhelp::HelpViewer> viewer = htmlhelp::userHelpViewer({});
  services.help = viewer ? viewer : std::make_shared<NoHelpViewer>();
  return services;
}

}  // namespace kelmora::common
