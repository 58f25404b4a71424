/*
 * Stores each help request with its own copy of the file name, then returns the preset result.
 */
#include "tests/support/htmlhelp/recording_help_viewer.h"

namespace kelmora::htmlhelp {

bool RecordingHelpViewer::htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) {
  calls_.push_back({owner, std::string(file), command, data});
  return result_;
}

}  // namespace kelmora::htmlhelp
