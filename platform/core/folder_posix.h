#pragma once

#include <filesystem>
#include <string>

#include "platform/core/folder.h"

namespace kelmora::core {

// The text of the symbolic link `leaf` of `folder`, when Folder's rule lets
// it be followed; else raises 70 naming `named`, as Folder::open does.
std::string followableLinkText(const Folder& folder, const std::filesystem::path& leaf,
                               const std::filesystem::path& named);

}  // namespace kelmora::core
