#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/core/os_handle.h"

namespace kelmora::core {

// What a name in a folder is, looked at without following a link.
struct FolderEntry {
  enum class Kind { Missing, Regular, Folder, Link, Other };
  Kind kind = Kind::Missing;
  FileIdentity identity;
  uint64_t size = 0;
  uint64_t links = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  bool ours = true;      // owned by the effective user; on Windows every file is

  bool exists() const { return kind != Kind::Missing; }
};

// An open file. Calls answer 0 or the errno of the failure.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(OsHandle handle) : handle_(std::move(handle)) {}

  bool valid() const { return handle_.valid(); }
  const OsHandle& handle() const { return handle_; }

  int status(FolderEntry& entry) const;
  int readAll(std::string& bytes) const;  // the whole file, from its start
  int writeAt(std::string_view bytes, uint64_t offset);
  int resize(uint64_t size);
  int sync();
  // Returns once a write of another program that was under way on the file
  // has reached it: on POSIX the kernel holds the file's lock for both, as it
  // does across a rename over the file. Windows replaces no file open for writing.
  void awaitWriters() const;
  int close() { return handle_.close(); }

 private:
  OsHandle handle_;
};

// A folder held for the steps of a write, so that every step names the same
// folder even when its path changes meanwhile (the folder renamed, or
// swapped with a symbolic link). Names inside it are leaves: one name, no
// separator. Calls answer 0 or the errno of the failure; the callers' own
// messages name the file the user asked for.
//
// On POSIX the folder is a descriptor opened one name at a time from the
// root (or the working folder): a symbolic link on the way is followed only
// when no other user could have made or changed it, that is when the link
// is the user's or root's, or its folder is the user's or root's and no one
// else may write it. On Windows the folder is its path.
class Folder {
 public:
  // Opens the folder `path`; a failure raises fileError naming `named`, and
  // a link that is not followed raises 70 saying so.
  static Folder open(const std::filesystem::path& path, const std::filesystem::path& named);

  Folder(Folder&&) noexcept = default;
  Folder& operator=(Folder&&) noexcept = default;

  const std::filesystem::path& path() const { return path_; }
  const OsHandle& handle() const { return handle_; }

  int identity(FileIdentity& id) const;
  // Missing when absent; ENOENT when the folder itself is gone.
  int entry(const std::filesystem::path& leaf, FolderEntry& entry) const;
  int list(std::vector<std::filesystem::path>& leaves) const;
  // A regular file, no link followed, for reading or for writing in place.
  int openRead(const std::filesystem::path& leaf, OpenFile& file) const;
  int openWrite(const std::filesystem::path& leaf, OpenFile& file) const;
  // A new file that this process holds while it is open: EEXIST when the
  // name is taken. Another process's claim of it answers EBUSY meanwhile.
  int createHeld(const std::filesystem::path& leaf, OpenFile& file) const;
  // Opens a file another process may hold for writing: EBUSY while it does,
  // else this process holds it now.
  int claim(const std::filesystem::path& leaf, OpenFile& file) const;
  // Removes a file this process holds (made or claimed), then closes it; a
  // name that leads to another file by now is left.
  int removeHeld(const std::filesystem::path& leaf, OpenFile& file) const;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) const;  // replaces `to`
  // Whether an open file holds its name (Windows): then no rename replaces
  // it and neither it nor its folder can be removed, this process's file or
  // another's, so a writer holds nothing open across those steps (and a
  // program that holds the target makes the rename fail). On POSIX a file
  // held open can be replaced, and a change that reaches it meanwhile is
  // seen afterwards.
  static bool openFilesPinNames();
  int remove(const std::filesystem::path& leaf) const;
  // Makes the folder's names durable (a rename, a new or removed file).
  int sync() const;

 private:
  Folder(std::filesystem::path path, OsHandle handle) : path_(std::move(path)), handle_(std::move(handle)) {}

  std::filesystem::path path_;
  OsHandle handle_;  // POSIX: the folder's descriptor; Windows: none
};

}  // namespace kelmora::core
