#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/folder.h"
#include "platform/core/write_journal.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

// A journal that this process holds beside a file while it writes it: on
// disk, file and folder, before the file changes, and removed once the file
// is on disk again. The destructor removes it unless kept.
class HeldJournal {
 public:
  // Writes `journal` as the target's FILE.kelmora-journal. `withSteps` lets
  // the test hook fail its steps as those of the write's temporary file.
  // Raises naming the target; a journal already there is another run's.
  static HeldJournal write(const WriteTarget& target, const Journal& journal, bool withSteps);

  HeldJournal(HeldJournal&&) noexcept = default;
  HeldJournal& operator=(HeldJournal&&) noexcept = default;
  ~HeldJournal();

  // Adds a record at its end, on disk before it returns; 0 or the errno.
  int append(std::string_view record);
  // Removes it and makes that durable; 0 or the errno.
  int remove();
  void keep() { kept_ = true; }
  const std::filesystem::path& leaf() const { return leaf_; }

 private:
  HeldJournal(std::shared_ptr<const Folder> folder, std::filesystem::path leaf, OpenFile file)
      : folder_(std::move(folder)), leaf_(std::move(leaf)), file_(std::move(file)) {}

  std::shared_ptr<const Folder> folder_;
  std::filesystem::path leaf_;
  OpenFile file_;
  uint64_t size_ = 0;
  bool kept_ = false;
};

}  // namespace kelmora::core
