#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::settings {
class SettingsStore;
}

namespace kelmora::formatter {

// The library's help file: its full path (App.HelpFile) and HelpPath, the
// short form used for context help. One per loaded library, shared by its windows.
struct HelpFile {
  std::string path;
  std::string HelpPath;
};

// The short form of a path as GetShortPathNameA gives it into a buffer of
// 128 characters: empty when the file is missing or the form does not fit.
std::string GetShortName(std::string_view path);

// The table of contents of the help file, owned by `owner`; failures ignored.
void ShowHelpContents(htmlhelp::HelpViewer& viewer, std::string_view path, htmlhelp::WindowHandle owner);

// The help file that a setting names: a bare file name (the default
// "VerodezadOrid.chm" included) is looked for next to the library, in
// `libraryFolder`; a path with a folder is taken as it is.
std::string resolveHelpFile(std::string_view setting, const std::filesystem::path& libraryFolder);

// What the module selection window does when it loads: the setting (default
// "VerodezadOrid.chm") becomes the help file path, and HelpPath its short form.
void loadHelpFile(HelpFile& help, const settings::SettingsStore& store, const std::filesystem::path& libraryFolder);

// Stores a located help file in the setting and makes it the help file path.
void storeHelpFile(HelpFile& help, settings::SettingsStore& store, const std::string& path);

}  // namespace kelmora::formatter
