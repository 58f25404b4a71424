#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

// What the user is told when no viewer of compiled help files can be found:
// which viewers would do and how to install one.
std::string missingViewerMessage();

// Stands in for the viewer on a machine that has none: asked to show help,
// it tells the user through `tell` (a message box of the host) and shows
// nothing, instead of failing silently.
class MissingHelpViewer : public HelpViewer {
 public:
  using Tell = std::function<void(const std::string& message)>;
  explicit MissingHelpViewer(Tell tell) : tell_(std::move(tell)) {}
  bool htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) override;

 private:
  Tell tell_;
};

}  // namespace kelmora::htmlhelp
