#include "indexfiles/file_group.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/write_group.h"

namespace kelmora::indexfiles {

FileRestorePoint::FileRestorePoint(std::span<const std::filesystem::path> paths) {
  previous_.reserve(paths.size());
  for (const std::filesystem::path& path : paths) {
    Previous entry{path, false, std::nullopt};
    std::error_code ec;
    entry.existed = std::filesystem::exists(path, ec);
    if (entry.existed) {
      try {
        entry.bytes = core::readFileBytes(path);
      } catch (const std::exception&) {
        // cannot be restored; the new file stays whole
      }
    }
    previous_.push_back(std::move(entry));
  }
}

void FileRestorePoint::restore() const {
  for (size_t i = previous_.size(); i-- > 0;) {
    const Previous* it = &previous_[i];
    try {
      if (!it->existed) {
        std::error_code ec;
        std::filesystem::remove(it->path, ec);
      } else if (it->bytes) {
        core::writeFileAtomically(it->path, *it->bytes);
      }
    } catch (const std::exception&) {
      // The original failure is the one to report; this file is whole either way.
    }
  }
}

void writeFilesTogether(std::span<const FileContent> files) {
  // Inside a group already (a whole indexing run), the files join it.
  if (core::ScopedWriteGroup::active()) {
    for (const FileContent& file : files) core::writeFileAtomically(file.path, file.bytes);
    return;
  }
  core::WriteGroup group;
  {
    const core::ScopedWriteGroup staging(group);
    for (const FileContent& file : files) core::writeFileAtomically(file.path, file.bytes);
  }
  group.commit();
}

void checkCanCreate(const std::filesystem::path& path) {
  // A bare name has an empty parent path; made absolute, its parent is the current folder, which
  // can be tested.
  const std::filesystem::path target = std::filesystem::absolute(path);
  std::error_code ec;
  const auto parent = target.parent_path();
  if (!std::filesystem::exists(parent, ec)) throw core::fileError(ENOENT, core::pathText(target));
  if (!std::filesystem::is_directory(parent, ec)) throw core::fileError(ENOTDIR, core::pathText(target));
  if (std::filesystem::is_directory(target, ec)) throw core::fileError(EISDIR, core::pathText(target));
}

}  // namespace kelmora::indexfiles
