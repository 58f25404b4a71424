#pragma once

#include <string>
#include <string_view>

#include "ide/vb_project.h"

namespace kelmora::ide {

// A project the add-ins may read: every one but a VBA project locked for viewing.
inline bool isReadable(const VBProject& project) { return project.Protection() != kProtectionLocked; }

// The one message both add-ins give for a locked project they leave out.
std::string lockedProjectMessage(std::string_view projectName);

}  // namespace kelmora::ide
