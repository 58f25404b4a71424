/*
 * Works out which EditorConfig settings apply to one file. It walks from the file's folder
 * upwards, parses each settings file it finds, and stops at one marked as root or at the top. The
 * parsed files are then applied from the farthest to the nearest, and each matching section
 * overwrites earlier values of the same key.
 */
#include "formatter/config/editorconfig.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "formatter/config/glob.h"
#include "platform/core/file_io.h"
#include "platform/core/folder_listing.h"

namespace kelmora::config {

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view text) {
  // The carriage return is trimmed too, so files with CR LF line ends parse like the others.
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for negative values, which bytes above 127 can be as
  // plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

EditorConfig parseEditorConfig(std::string_view text, const fs::path& file) {
  EditorConfig config;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark is no part of the first line
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines are counted before they are skipped, so the number kept with a value
    // is its real line in the file, from 1.
    ++number;
    if (line.empty() || line.starts_with('#') || line.starts_with(';')) continue;
    if (line.starts_with('[') && line.ends_with(']')) {
      config.sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // Only the first equals sign splits: "Indent_Style = TAB" becomes "indent_style" and "tab". An
    // empty value is kept, an empty key is not.
    ConfigValue value{lowercase(trimmed(line.substr(0, eq))), lowercase(trimmed(line.substr(eq + 1))), file, number};
    if (value.key.empty()) continue;
    // Before the first section only root has a meaning, and since values are lowercased "True"
    // counts as well.
    if (config.sections.empty()) {
      if (value.key == "root") config.root = value.value == "true";
      continue;
    }
    config.sections.back().values.push_back(std::move(value));
  }
  return config;
}

bool sectionMatches(std::string_view glob, const fs::path& folder, const fs::path& file) {
  const std::string below = fs::absolute(file)
                                .lexically_normal()
                                .lexically_relative(fs::absolute(folder).lexically_normal())
                                .generic_string();
  // For folder /p, the file /p/src/a.bas becomes "src/a.bas"; a path that climbs out of the folder
  // begins with ".." and cannot match.
  if (below.empty() || below.starts_with("..")) return false;
  if (glob.starts_with('/')) return globMatches(glob.substr(1), below);
  if (glob.find('/') != std::string_view::npos) return globMatches(glob, below);
  return globMatches("**/" + std::string(glob), below);
}

std::vector<ConfigValue> editorConfigFor(const fs::path& file) {
  // The files from the nearest up; applied from the farthest down, so the nearest wins.
  std::vector<std::pair<fs::path, EditorConfig>> found;
  for (fs::path at = fs::absolute(file).lexically_normal().parent_path();; at = at.parent_path()) {
    const fs::path candidate = at / kEditorConfigName;
    std::error_code ec;  // what cannot be looked at is no settings file; one above may be
    if (core::entryKind(candidate, ec) == core::EntryKind::File) {
      found.emplace_back(at, parseEditorConfig(core::readFileBytes(candidate), candidate));
      // The root file is added before the walk ends, so its own sections still apply.
      if (found.back().second.root) break;
    }
    // The top folder is its own parent; without this test the loop would not end.
    if (at == at.parent_path() || at.parent_path().empty()) break;
  }
  // If /p sets indent_size to 2 and /p/src sets 4, a file in /p/src gets 4. Within one file the
  // later section wins. The map also leaves the result with one entry per key, sorted by key.
  std::map<std::string, ConfigValue> values;
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    for (const ConfigSection& section : it->second.sections)
      if (sectionMatches(section.glob, it->first, file))
        for (const ConfigValue& value : section.values) values[value.key] = value;
  std::vector<ConfigValue> result;
  for (auto& [key, value] : values) result.push_back(std::move(value));
  return result;
}

}  // namespace kelmora::config
