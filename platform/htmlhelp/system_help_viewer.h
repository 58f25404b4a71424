#pragma once

#include <memory>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

// The help viewer of this platform for the add-ins: HTML Help on Windows, a
// help viewer program on Linux; nullptr when the system has none.
std::unique_ptr<HelpViewer> systemHelpViewer();

}  // namespace kelmora::htmlhelp
