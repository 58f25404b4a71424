#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/file_identity.h"
#include "platform/core/write_steps.h"

namespace kelmora::core {

// Files written together, all or none, even across a kill. Each file is
// checked as writeFileAtomically checks it and its bytes are staged in a
// temporary file beside it as it is added; nothing is replaced before
// commit(). Destroyed without commit(), the group has written nothing.
class WriteGroup {
 public:
  WriteGroup();
  ~WriteGroup();
  WriteGroup(const WriteGroup&) = delete;
  WriteGroup& operator=(const WriteGroup&) = delete;

  // A target added before gets these bytes instead. Answers the identity the
  // file will have once committed. Raises naming the target.
  FileIdentity add(const std::filesystem::path& path, std::string_view bytes, const std::optional<Expected>& expected);

  // Puts every file in place:
  // 1. each target is checked to hold what was read, and its previous bytes
  //    are kept in a temporary file beside it;
  // 2. beside every target a journal listing the whole group goes to disk;
  // 3. the files are put in place one by one (renamed over their targets,
  //    or written over in place where they have other hard links);
  // 4. once they are on disk, the journals and the previous bytes go.
  // A failure puts back every file placed and raises; after a kill in 3, the
  // next run that touches any of the files completes the group (or finishes
  // putting it back, had that begun). Should another program write a
  // replaced file after its last check, FileConflictError as for one file.
  void commit();

  bool empty() const { return members_.empty(); }

  struct Member;  // one file of the group, as write_group.cpp keeps it

 private:
  void putBack(size_t failed);

  std::vector<std::unique_ptr<Member>> members_;
};

// While it lives, every writeFileAtomically on this thread is added to
// `group` instead of being written at once. Nests: the previous group comes
// back at destruction.
class ScopedWriteGroup {
 public:
  explicit ScopedWriteGroup(WriteGroup& group);
  ~ScopedWriteGroup();
  ScopedWriteGroup(const ScopedWriteGroup&) = delete;
  ScopedWriteGroup& operator=(const ScopedWriteGroup&) = delete;

  static WriteGroup* active();

 private:
  WriteGroup* previous_;
};

}  // namespace kelmora::core
