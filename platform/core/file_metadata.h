#pragma once

#include "platform/core/folder.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

// Gives `temp`, the new file of an existing target, what the target's file
// carries beside its bytes: on POSIX its owner, group, permission bits,
// access control list and extended attributes, on Windows its attributes.
// Raises 70 naming what cannot be kept (another user's file, an attribute
// the process may not set), or fileError naming the target.
void keepFileMetadata(const WriteTarget& target, OpenFile& temp);

}  // namespace kelmora::core
