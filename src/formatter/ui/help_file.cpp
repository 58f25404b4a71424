/*
 * Finds the help file, keeps its path in the settings and opens its contents page. Loading turns
 * the stored setting into a full path and derives the short form from that, in this order. Storing
 * updates the path in memory and the setting together.
 */
#include "formatter/ui/help_file.h"

#include "formatter/ui/wizard_texts.h"
#include "platform/core/path_text.h"
#include "platform/htmlhelp/short_path.h"
#include "platform/settings/settings_store.h"

namespace kelmora::formatter {

namespace {
constexpr size_t kShortNameBuffer = 128;  // characters, the final NUL included
}

std::string GetShortName(std::string_view path) {
  std::string shortName = htmlhelp::shortPathName(path);
  // A short name of 127 characters still fits with its NUL; one of 128 does not and gives an empty
  // result.
  if (shortName.size() >= kShortNameBuffer) return {};
  return shortName;
}

void ShowHelpContents(htmlhelp::HelpViewer& viewer, std::string_view path, htmlhelp::WindowHandle owner) {
  // Whether a viewer came up is the viewer's business.
  static_cast<void>(htmlhelp::showContents(viewer, owner, path));
}

std::string resolveHelpFile(std::string_view setting, const std::filesystem::path& libraryFolder) {
  const std::filesystem::path named = core::pathFromText(setting);
  // With the folder "lib", "a.chm" becomes "a.chm" inside lib, while "docs/a.chm" stays unchanged.
  if (setting.empty() || named.has_parent_path() || libraryFolder.empty()) return std::string(setting);
  return core::pathText(libraryFolder / named);
}

void loadHelpFile(HelpFile& help, const settings::SettingsStore& store, const std::filesystem::path& libraryFolder) {
  help.path = resolveHelpFile(store.GetSetting(text::kHelpApp, text::kHelpSection, text::kHelpKey, text::kHelpDefault),
                              libraryFolder);
  help.HelpPath = GetShortName(help.path);
}

void storeHelpFile(HelpFile& help, settings::SettingsStore& store, const std::string& path) {
  help.path = path;
  store.SaveSetting(text::kHelpApp, text::kHelpSection, text::kHelpKey, path);
}

}  // namespace kelmora::formatter
