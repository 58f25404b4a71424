/*
 * Finds the file a write really lands on, and refuses one that may not be replaced. Each turn of
 * the loop opens the folder of the current path and looks up the leaf in it, until the entry is no
 * link, so folder, leaf and status in the result belong together.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/folder_posix.h"
#include "platform/core/runtime_error.h"
#include "platform/core/write_target.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

// For messages only: the steps themselves never look the path up again.
fs::path spelt(const fs::path& path) {
  // With an error code, a path that cannot be resolved comes back as given instead of throwing.
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(path, ec);
  return ec ? path : canonical;
}

}  // namespace

WriteTarget locateWriteTarget(const fs::path& path) {
  WriteTarget target;
  target.path = fs::absolute(path);
  for (int links = 0;; ++links) {
    target.leaf = target.path.filename();
    if (target.leaf.empty() || target.leaf == "." || target.leaf == "..") throw fileError(EISDIR, target.path.string());
    target.folder = std::make_shared<const Folder>(Folder::open(target.path.parent_path(), target.path));
    if (const int e = target.folder->entry(target.leaf, target.before)) throw fileError(e, target.path.string());
    if (target.before.kind != FolderEntry::Kind::Link) return target;
    // Forty links are followed; a forty-first, or a loop, ends in ELOOP.
    if (links == kMaxLinks) throw fileError(ELOOP, target.path.string());
    const fs::path text = followableLinkText(*target.folder, target.leaf, target.path);
    // Relative link text counts from the link's own folder: "../b/f" in /a/link means /a/../b/f.
    target.path = spelt(text.is_absolute() ? text : target.path.parent_path() / text);
  }
}

void refuseUnwritable(const WriteTarget& target) {
  if (!target.before.exists()) return;
  if (target.before.kind != FolderEntry::Kind::Regular)
    // A pipe may never end, nor may a device such as /dev/zero.
    throw RuntimeError(err::kPathFileAccess, "Not a regular file: " + target.path.string());
  // AT_EACCESS asks for the effective user, whose rights an open would use.
  if (::faccessat(static_cast<int>(target.folder->handle().get()), target.leaf.c_str(), W_OK, AT_EACCESS) != 0)
    throw fileError(errno, target.path.string());
}

}  // namespace kelmora::core
