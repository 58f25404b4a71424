/*
 * Turns a command-line argument into units of formatting work and then prunes repeats among them.
 * A path that is no folder becomes one target by its extension; a folder is filtered, walked
 * recursively and sorted into component targets. A folder that cannot be filtered or listed
 * becomes a single Unreadable target carrying the reason. dropRepeatedFiles compares targets with
 * one another, so it needs the combined list of all arguments.
 */
#include "apps/kelmora/format_targets.h"

#include <algorithm>
#include <exception>
#include <set>
#include <system_error>

#include "apps/kelmora/argument_text.h"
#include "apps/kelmora/exclusions.h"
#include "ide/component_kinds.h"
#include "ide/project_loader.h"
#include "platform/core/ascii.h"
#include "platform/core/folder_listing.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProjectExtension = ".vbp";

FormatTarget unreadable(const fs::path& folder, const std::error_code& ec) {
  FormatTarget target{TargetKind::Unreadable, folder, core::pathText(folder), {}, {}};
  target.failure = core::fileError(ec, core::pathText(folder)).Description();
  return target;
}

// Adds the component files below `folder` to `files`; a linked folder is not
// entered, so a link back up cannot loop. False, with the folder that could
// not be listed in `failed`, stops the walk.
bool addComponentFiles(const fs::path& folder, const WalkFilter& filter, std::vector<fs::path>& files, fs::path& failed,
                       std::error_code& ec) {
  const std::vector<core::ListedEntry> entries = core::listFolder(folder, ec);
  if (ec) {
    failed = folder;
    return false;
  }
  for (const core::ListedEntry& entry : entries) {
    // Filtering comes before the folder is entered, so an excluded folder that cannot be listed
    // does not fail the walk.
    if (filter.leavesOut(entry.path, entry.kind == core::EntryKind::Folder)) continue;
    if (entry.kind == core::EntryKind::Folder && !entry.link) {
      // The first failure unwinds every level, with `failed` and `ec` still describing the
      // innermost folder.
      if (!addComponentFiles(entry.path, filter, files, failed, ec)) return false;
    } else if (entry.kind == core::EntryKind::File && isComponentFile(entry.path)) {
      files.push_back(entry.path);
    }
  }
  return true;
}

// All or nothing: when any subfolder fails, the files already collected are dropped and only the
// Unreadable target is returned.
std::vector<FormatTarget> componentFilesIn(const fs::path& folder, const std::vector<std::string>& excludes) {
  WalkFilter filter;
  try {
    filter = WalkFilter(folder, excludes, findIgnoreFile(folder));
  } catch (const std::exception& e) {
    FormatTarget target{TargetKind::Unreadable, folder, core::pathText(folder), {}, {}};
    target.failure = core::describe(e);
    return {target};
  }
  std::vector<fs::path> files;
  fs::path failed;
  std::error_code ec;
  if (!addComponentFiles(folder, filter, files, failed, ec)) return {unreadable(failed, ec)};
  // Sorting the whole tree's paths at once makes the result independent of the order in which
  // folders were listed.
  std::sort(files.begin(), files.end());
  std::vector<FormatTarget> targets;
  targets.reserve(files.size());
  for (fs::path& file : files) {
    // The name must be taken before the next line moves `file` away.
    std::string name = core::pathText(file);
    targets.push_back({TargetKind::Component, std::move(file), std::move(name), {}, {}});
  }
  return targets;
}

}  // namespace

bool isProjectFile(const fs::path& path) {
  // extension() keeps the dot, as the constant does; a file named just `.vbp` has no extension and
  // is no project.
  return core::equalsNoCase(core::pathText(path.extension()), kProjectExtension);
}

bool isComponentFile(const fs::path& path) {
  return ide::componentTypeForExtension(core::pathText(path.extension())).has_value();
}

std::vector<FormatTarget> targetsOf(std::string_view argument, const std::vector<std::string>& excludes) {
  const fs::path path = argumentPath(argument);
  std::error_code ec;  // what cannot be looked at is no folder; loading it reports why
  // The excludes apply only here: a file named directly is kept even if a glob matches it.
  if (core::entryKind(path, ec) == core::EntryKind::Folder) return componentFilesIn(path, excludes);
  const TargetKind kind = isProjectFile(path)     ? TargetKind::Project
                          : isComponentFile(path) ? TargetKind::Component
                                                  : TargetKind::Text;
  return {{kind, path, shownArgument(argument), {}, {}}};
}

void dropRepeatedFiles(std::vector<FormatTarget>& targets) {
  std::set<fs::path> claimed;
  const auto key = [](const fs::path& path) {
    std::error_code ec;  // a path that cannot be resolved is kept as given; loading it reports why
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::absolute(path).lexically_normal() : resolved;
  };
  // Claims are gathered in a pass of their own, so a project also claims components that stand
  // before it in the list.
  for (const FormatTarget& target : targets) {
    if (target.kind != TargetKind::Project) continue;
    try {
      // A member with a failure is not claimed, so a target naming that file stays.
      for (const ide::MemberFile& member : ide::listMemberFiles(target.path))
        if (!member.failure) claimed.insert(key(member.path));
    } catch (const std::exception&) {
      continue;  // a project that cannot be listed claims nothing; formatting it reports why
    }
  }
  std::set<fs::path> seen;
  // With a.bas, p.vbp listing a.bas, ./b.cls and b.cls, what remains is p.vbp and ./b.cls.
  std::erase_if(targets, [&](const FormatTarget& target) {
    // Standard input stays even if its path names a claimed file, because its bytes come from
    // `input`.
    if (target.kind != TargetKind::Component || target.standardInput) return false;
    const fs::path file = key(target.path);
    return claimed.count(file) != 0 || !seen.insert(file).second;
  });
}

}  // namespace kelmora::cli
