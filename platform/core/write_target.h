#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/folder.h"

namespace kelmora::core {

// The file that a write of a path replaces, and the folder that holds it,
// held for every step of the write.
struct WriteTarget {
  std::shared_ptr<const Folder> folder;
  std::filesystem::path leaf;
  std::filesystem::path path;  // the file written, for messages
  FolderEntry before;          // Missing when there is none yet
};

// Finds the file that writing `path` replaces: a symbolic link is written
// through to the file it names, so the link stays. On Linux a link that
// leads nowhere yet gets the file created where it leads (as sameFile takes
// it); Windows replaces such a link. Raises RuntimeError naming the file.
WriteTarget locateWriteTarget(const std::filesystem::path& path);

// Refuses a target that is not a regular file (a folder, pipe or device:
// 75) or that the user may not write (70 "Permission denied"): renaming over
// a file needs only its folder's permission, so the file's is asked for.
void refuseUnwritable(const WriteTarget& target);

}  // namespace kelmora::core
