#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/folder.h"

namespace kelmora::core {

// A new file being written in a folder, to be put in place of one of its
// files. It is held (Folder::createHeld) while open, so that a recovery run
// of another process leaves it alone. Where the system allows it the file
// has no name until it is put in place, so a process killed mid-write
// leaves nothing behind; elsewhere, and when asked to, it has a short name
// of its own (isTempName), whatever the target's name, so that a target
// whose name is near the system's limit can still be written. The
// destructor closes it and removes a name it still has.
class TempFile {
 public:
  // Calls answer 0 or the errno of the failure.
  static int create(std::shared_ptr<const Folder> folder, bool named, TempFile& temp);

  TempFile() = default;
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  ~TempFile();

  OpenFile& file() { return file_; }
  const std::filesystem::path& name() const { return name_; }  // empty while unnamed
  // Once its bytes are on disk: remembers which file it is and, where open
  // files hold their names (Folder::openFilesPinNames), closes it.
  int seal();
  const FileIdentity& identity() const { return identity_; }
  // Gives the file a fresh short name in its folder.
  int giveName();
  // Puts the file in place of `leaf` in one step; it then has no name of its own.
  int replace(const std::filesystem::path& leaf);
  // Leaves the named file at destruction.
  void keep() { kept_ = true; }

 private:
  void discard();

  std::shared_ptr<const Folder> folder_;
  OpenFile file_;
  std::filesystem::path name_;
  FileIdentity identity_;
  bool kept_ = false;
};

// Whether `leaf` is a name that TempFile gives.
bool isTempName(const std::filesystem::path& leaf);

}  // namespace kelmora::core
