#include "platform/core/file_io.h"

namespace kelmora::core {

FileChangedError::FileChangedError(const std::filesystem::path& target)
    : RuntimeError(err::kPathFileAccess,
                   "Changed by another program since it was read: " + target.string()),
      target_(target) {}

FileConflictError::FileConflictError(const std::filesystem::path& target, const std::filesystem::path& conflict)
    : RuntimeError(err::kPathFileAccess, "Changed by another program while it was written: " + target.string() +
                                             "; the other change is in " + conflict.string()),
      target_(target), conflict_(conflict) {}

}  // namespace kelmora::core
