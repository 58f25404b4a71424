#include "ide/path_resolver.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "ide/member_path_root.h"
#include "platform/core/ascii.h"
#include "platform/core/file_names.h"
#include "platform/core/folder_listing.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide {

namespace fs = std::filesystem;

namespace {

// Splits at both kinds of slash and keeps empty parts: "a\\b" with two backslashes gives "a", ""
// and "b", and an empty path gives one empty part. The views point into `path`, which must outlive
// them.
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so that the last segment is pushed without a separator after it.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
    parts.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

[[noreturn]] void raiseMissing(const fs::path& path, bool last) {
  if (last) throw core::RuntimeError(core::err::kFileNotFound, "File not found: " + core::pathText(path));
  throw core::RuntimeError(core::err::kPathNotFound, "Path not found: " + core::pathText(path));
}

// The entry of `folder` named `name` in any case; the smallest when several
// match. A name the code page cannot spell is none that a project lists.
std::optional<fs::path> findNoCase(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  const std::vector<core::ListedEntry> entries = core::listFolder(folder, ec);
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return std::nullopt;
  if (ec) throw core::fileError(ec, core::pathText(folder));
  std::optional<fs::path> found;
  std::string foundText;
  for (const core::ListedEntry& entry : entries) {
    const std::optional<std::string> text = core::exactPathText(entry.path.filename());
    if (text && core::equalsNoCase(*text, name) && (!found || *text < foundText)) {
      found = entry.path;
      foundText = *text;
    }
  }
  return found;
}

}  // namespace

fs::path resolveMemberPath(const fs::path& base, std::string_view path) {
  std::vector<std::string_view> parts = segments(path);
  fs::path current = base;
  size_t first = 0;
  if (const std::optional<MemberPathRoot> root = memberPathRoot(parts, path, base)) {
    current = root->folder;
    first = root->segments;
  }
  for (size_t i = first; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const bool last = i + 1 == parts.size();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current.parent_path();
      continue;
    }
    const fs::path exact = current / core::pathFromText(part);
    std::error_code ec;
    if (core::entryKind(exact, ec) != core::EntryKind::Missing) {
      current = core::withStoredName(exact);
      continue;
    }
    if (ec) throw core::fileError(ec, core::pathText(exact));
    // A file used as a folder: Linux says so above, Windows only that nothing is there.
    if (core::entryKind(current, ec) != core::EntryKind::Folder) throw core::fileError(ENOTDIR, core::pathText(exact));
    const std::optional<fs::path> found = findNoCase(current, part);
    if (!found) raiseMissing(exact, last);
    current = *found;
  }
  return current;
}

std::string memberPathText(const fs::path& base, const fs::path& target) {
  fs::path relative = target.lexically_relative(base);
  if (relative.empty()) relative = target;
  std::optional<std::string> text = core::exactPathText(relative);
  if (!text)
    throw core::RuntimeError(core::err::kBadFileName, "Bad file name: " + core::pathText(relative) +
                                                          " has a character that the system code page cannot "
                                                          "spell, so a project file cannot list it");
  for (char& c : *text)
    if (c == '/') c = '\\';
  return *text;
}

}  // namespace kelmora::ide
