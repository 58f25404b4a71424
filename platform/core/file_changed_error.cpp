/*
 * Builds the error for a target that changed before its replacement, keeping the path for handlers
 * beside the message.
 */
#include "platform/core/file_io.h"

namespace kelmora::core {

FileChangedError::FileChangedError(const std::filesystem::path& target)
    : RuntimeError(err::kPathFileAccess,
                   "Changed by another program since it was read: " + target.string()),
      target_(target) {}

}  // namespace kelmora::core
