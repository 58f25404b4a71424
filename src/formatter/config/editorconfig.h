#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::config {

// One "key = value" line of an .editorconfig file.
struct ConfigValue {
  std::string key;    // lowercase
  std::string value;  // lowercase, as the standard compares values
  std::filesystem::path file;
  size_t line = 0;  // from 1
};

struct ConfigSection {
  std::string glob;
  std::vector<ConfigValue> values;
};

// An .editorconfig file's text: `root = true` before the first section, and
// the sections in file order. '#' and ';' start comment lines; lines of no
// known shape are skipped, as editors skip them.
struct EditorConfig {
  bool root = false;
  std::vector<ConfigSection> sections;
};
EditorConfig parseEditorConfig(std::string_view text, const std::filesystem::path& file);

// Whether the section glob of the .editorconfig in `folder` takes `file`: a
// glob with a '/' is on the path from that folder (a leading '/' anchors it
// there), one without matches the name at any depth below it.
bool sectionMatches(std::string_view glob, const std::filesystem::path& folder, const std::filesystem::path& file);

inline constexpr std::string_view kEditorConfigName = ".editorconfig";

// The values that apply to `file`, one per key, sorted by key: from the
// .editorconfig files in its folder and above, up to the first that says
// root = true; a nearer file wins, and within a file a later section.
// Raises as reading a file does when one is there but cannot be read.
std::vector<ConfigValue> editorConfigFor(const std::filesystem::path& file);

}  // namespace kelmora::config
