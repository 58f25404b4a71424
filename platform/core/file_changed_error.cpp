/*
 * Builds the messages of both write-conflict errors under one error number and keeps the paths, so
 * that a handler need not parse the text.
 */
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"

namespace kelmora::core {

FileChangedError::FileChangedError(const std::filesystem::path& target)
    : RuntimeError(err::kPathFileAccess, "Changed by another program since it was read: " + pathText(target)),
      target_(target) {}

// Names both files, since each now holds one program's text.
FileConflictError::FileConflictError(const std::filesystem::path& target, const std::filesystem::path& conflict)
    : RuntimeError(err::kPathFileAccess, "Changed by another program while it was written: " + pathText(target) +
                                             "; the other change is in " + pathText(conflict)),
      target_(target),
      conflict_(conflict) {}

}  // namespace kelmora::core
