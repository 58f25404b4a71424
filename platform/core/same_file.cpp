#include "platform/core/same_file.h"

#include <exception>
#include <system_error>

#include "platform/core/file_names.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

// The file a write of `path` replaces, spelt without links or dots.
fs::path resolved(const fs::path& path) {
  fs::path target;
  try {
    target = locateWriteTarget(path).path;
  } catch (const std::exception&) {
    target = path;  // no folder to hold, or a link not followed: its spelling is all there is
  }
  std::error_code ec;
  const fs::path absolute = fs::absolute(target, ec);
  if (ec) return {};
  const fs::path canonical = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

}  // namespace

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ra = resolved(a);
  return !ra.empty() && sameName(ra, resolved(b));
}

}  // namespace kelmora::core
