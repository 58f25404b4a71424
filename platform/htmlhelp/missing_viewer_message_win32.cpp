#include "platform/htmlhelp/missing_help_viewer.h"

namespace kelmora::htmlhelp {

// HTML Help is part of Windows; only a stripped system lacks its control.
std::string missingViewerMessage() {
  return "The help cannot be shown: HTML Help (hhctrl.ocx) could not be loaded.\r\n\r\n"
         "Repair or reinstall the system's HTML Help component.";
}

}  // namespace kelmora::htmlhelp
