/*
 * Turns one FILE argument of the format command into the list of targets to work on. targetsOf
 * looks at the path: a folder is walked by componentFilesIn, and anything else becomes a single
 * target whose kind follows from its extension. A folder walk that fails yields one Unreadable
 * target carrying the reason, so the failure travels in the result and not as an exception.
 */
#include "apps/kelmora/format_targets.h"

#include <algorithm>
#include <system_error>

#include "ide/component_kinds.h"
#include "platform/core/ascii.h"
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

std::vector<FormatTarget> componentFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The iterator no longer tells where it was once a step has failed, so the last folder met is
  // remembered for the message.
  fs::path entered = folder;  // the folder a failing step was opening
  fs::recursive_directory_iterator it(folder, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;  // an entry that vanished or cannot be looked at is skipped
    if (it->is_directory(typeError)) entered = it->path();
    else if (it->is_regular_file(typeError) && isComponentFile(it->path()))
      files.push_back(it->path());
  }
  // Files already found are dropped here: a folder is either listed whole or reported as
  // unreadable.
  if (ec) return {unreadable(entered, ec)};
  // Directory iteration has no specified order; sorting makes it repeatable.
  std::sort(files.begin(), files.end());
  std::vector<FormatTarget> targets;
  targets.reserve(files.size());
  for (fs::path& file : files) {
    std::string name = core::pathText(file);
    targets.push_back({TargetKind::Component, std::move(file), std::move(name), {}, {}});
  }
  return targets;
}

}  // namespace

bool isProjectFile(const fs::path& path) {
  return core::equalsNoCase(core::pathText(path.extension()), kProjectExtension);
}

bool isComponentFile(const fs::path& path) {
  return ide::componentTypeForExtension(core::pathText(path.extension())).has_value();
}

std::vector<FormatTarget> targetsOf(std::string_view argument) {
  const fs::path path = core::pathFromText(argument);
  std::error_code ec;  // what cannot be looked at is no folder; loading it reports why
  // The folder test comes before the extension tests, so a folder named old.vbp is walked and not
  // taken for a project.
  if (fs::is_directory(path, ec)) return componentFilesIn(path);
  const TargetKind kind = isProjectFile(path)     ? TargetKind::Project
                          : isComponentFile(path) ? TargetKind::Component
                                                  : TargetKind::Text;
  return {{kind, path, std::string(argument), {}, {}}};
}

}  // namespace kelmora::cli
