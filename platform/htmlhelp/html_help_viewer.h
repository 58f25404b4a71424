#pragma once

#include <cstdint>
#include <string_view>

#include "platform/htmlhelp/help_viewer.h"

namespace kelmora::htmlhelp {

// The shape of HtmlHelpW of the HTML Help control library: owner window,
// help file, command and its data; answers the help window or null.
using HtmlHelpEntry = void*(__stdcall*)(void* owner, const wchar_t* file, unsigned command, std::uintptr_t data);

// HtmlHelpW of hhctrl.ocx, loaded at run time once per process; nullptr when
// the library or the entry is missing.
HtmlHelpEntry loadHtmlHelp();

// The Windows viewer: each call goes to HTML Help, which shows the table of
// contents or looks the context ID up in the file's own map. The ANSI path
// becomes a wide one here. A file that does not exist, and commands other
// than the two the system makes, call nothing, as on Linux.
class HtmlHelpViewer : public HelpViewer {
 public:
  explicit HtmlHelpViewer(HtmlHelpEntry entry);
  bool htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) override;

 private:
  HtmlHelpEntry entry_;
};

}  // namespace kelmora::htmlhelp
