#include "indexfiles/file_group.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::indexfiles {

namespace {

struct Previous {
  bool existed = false;
  std::optional<std::string> bytes;  // empty when it existed but could not be read
};

Previous capture(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  try {
    return {true, core::readFileBytes(path)};
  } catch (const std::exception&) {
    return {true, std::nullopt};  // cannot be restored; the new file stays whole
  }
}

void restore(const std::filesystem::path& path, const Previous& previous) {
  try {
    if (!previous.existed) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    } else if (previous.bytes) {
      core::writeFileAtomically(path, *previous.bytes);
    }
  } catch (const std::exception&) {
    // The original failure is the one to report; this file is whole either way.
  }
}

}  // namespace

void writeFilesTogether(std::span<const FileContent> files) {
  std::vector<Previous> previous;
  previous.reserve(files.size());
  for (const FileContent& file : files) previous.push_back(capture(file.path));
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      core::writeFileAtomically(files[i].path, files[i].bytes);
    } catch (...) {
      for (size_t j = i; j-- > 0;) restore(files[j].path, previous[j]);
      throw;
    }
  }
}

void checkCanCreate(const std::filesystem::path& path) {
  const std::filesystem::path target = std::filesystem::absolute(path);
  std::error_code ec;
  const auto parent = target.parent_path();
  if (!std::filesystem::exists(parent, ec)) throw core::fileError(ENOENT, core::pathText(target));
  if (!std::filesystem::is_directory(parent, ec)) throw core::fileError(ENOTDIR, core::pathText(target));
  if (std::filesystem::is_directory(target, ec)) throw core::fileError(EISDIR, core::pathText(target));
}

}  // namespace kelmora::indexfiles
