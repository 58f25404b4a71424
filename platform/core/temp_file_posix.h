#pragma once

#include <filesystem>
#include <string>

namespace kelmora::core {

// A temporary file being written in a folder. Where the system allows it the
// file has no name until it replaces its target, so a process killed
// mid-write leaves nothing behind; elsewhere it has a short name of its own
// (".kelmora-XXXXXX", whatever the target's name), so that a target whose
// name is near the system's limit can still be written. The destructor
// closes it and removes a name it still has.
class TempFile {
 public:
  // Raises fileError naming `target`.
  TempFile(const std::filesystem::path& folder, const std::filesystem::path& target);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }

  // Gives the file a fresh short name in its folder and returns it; the
  // destructor still removes it unless keep() is called.
  std::filesystem::path name();
  // Leaves the named file in place at destruction.
  void keep() { name_.clear(); }
  // Closes the file and puts it in place of `target` in one step; raises
  // fileError naming `target`.
  void replace(const std::filesystem::path& target);

 private:
  int link(const std::filesystem::path& name) const;  // 0 or the errno

  std::filesystem::path folder_;
  std::filesystem::path target_;
  int fd_ = -1;
  std::filesystem::path name_;  // empty while unnamed
};

}  // namespace kelmora::core
