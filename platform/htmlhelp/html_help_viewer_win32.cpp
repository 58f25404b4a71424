/*
 * Shows compiled help on Windows by calling HtmlHelpW, found at run time in hhctrl.ocx.
 * systemHelpViewer creates a viewer only when the entry was found, because htmlHelp calls entry_
 * without testing it.
 */
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/core/path_text.h"
#include "platform/htmlhelp/html_help_viewer.h"
#include "platform/htmlhelp/system_help_viewer.h"

namespace kelmora::htmlhelp {

HtmlHelpEntry loadHtmlHelp() {
  // The static is initialized once, even with concurrent callers. A failure is kept too, so later
  // calls do not try again.
  static const HtmlHelpEntry entry = []() -> HtmlHelpEntry {
    // Only the system's copy, by its full path: a file of that name in the
    // current folder or beside a project is never loaded.
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    // When the buffer is too small, the call returns the size needed, not 0.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(system, length) + L"\\hhctrl.ocx";
    HMODULE library = ::LoadLibraryW(path.c_str());
    if (!library) return nullptr;
    return reinterpret_cast<HtmlHelpEntry>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")));
  }();
  return entry;
}

HtmlHelpViewer::HtmlHelpViewer(HtmlHelpEntry entry) : entry_(entry) {}

bool HtmlHelpViewer::htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) {
  if (command != HH_DISPLAY_TOC && command != HH_HELP_CONTEXT) return false;
  // path.c_str() ends at the first null character, so an embedded one would name a different,
  // shorter path.
  if (file.empty() || file.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path path = core::pathFromText(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  return entry_(reinterpret_cast<void*>(owner), path.c_str(), command, data) != nullptr;
}

std::unique_ptr<HelpViewer> systemHelpViewer() {
  const HtmlHelpEntry entry = loadHtmlHelp();
  if (!entry) return nullptr;
  return std::make_unique<HtmlHelpViewer>(entry);
}

}  // namespace kelmora::htmlhelp
