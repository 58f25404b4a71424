/*
 * Turns the two help requests into htmlHelp calls with the matching command and data, passing the
 * viewer's answer back unchanged.
 */
#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

bool showContents(HelpViewer& viewer, WindowHandle owner, std::string_view file) {
  return viewer.htmlHelp(owner, file, HH_DISPLAY_TOC, 1);
}

bool showContext(HelpViewer& viewer, WindowHandle owner, std::string_view file, uint32_t contextId) {
  return viewer.htmlHelp(owner, file, HH_HELP_CONTEXT, contextId);
}

}  // namespace kelmora::htmlhelp
