#include "platform/htmlhelp/missing_help_viewer.h"
#include "platform/htmlhelp/process_help_viewer.h"

namespace kelmora::htmlhelp {

namespace {
constexpr std::string_view kNoViewer =
    "The help cannot be shown: no viewer of compiled HTML Help (.chm) files is installed.";
constexpr std::string_view kInstall = "Install one of these viewers: ";
constexpr std::string_view kDebian = "On Debian or Ubuntu, for example: sudo apt-get install ";
}  // namespace

std::string missingViewerMessage() {
  // Each known viewer's Debian package has the program's name.
  std::string names;
  for (const ViewerCommand& viewer : knownViewers()) {
    if (!names.empty()) names += ", ";
    names += viewer.program.string();
  }
  // The last known viewer is the smallest install.
  return std::string(kNoViewer) + "\r\n\r\n" + std::string(kInstall) + names + ".\r\n" + std::string(kDebian) +
         knownViewers().back().program.string();
}

}  // namespace kelmora::htmlhelp
