/*
 * Tells the user that no viewer was found and reports that no help was shown.
 */
#include "platform/htmlhelp/missing_help_viewer.h"

namespace kelmora::htmlhelp {

bool MissingHelpViewer::htmlHelp(WindowHandle, std::string_view, uint32_t command, uint32_t) {
  // Calling an empty std::function throws, so tell_ is tested first.
  if ((command == HH_DISPLAY_TOC || command == HH_HELP_CONTEXT) && tell_) tell_(missingViewerMessage());
  return false;
}

}  // namespace kelmora::htmlhelp
