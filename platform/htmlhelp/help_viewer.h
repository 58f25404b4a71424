#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora::htmlhelp {

// An opaque window handle: the owner of a help window.
using WindowHandle = std::uintptr_t;

// Help commands, by the platform's numbers.
inline constexpr uint32_t HH_DISPLAY_TOC = 0x0001;   // table of contents; data 1
inline constexpr uint32_t HH_HELP_CONTEXT = 0x000F;  // topic of a context ID; data the ID

// The help viewer of the platform, in the shape of HtmlHelpA: a help file, a
// command and its data, and the window that owns the help window. The path is
// ANSI bytes. Returns whether a help window was shown (or asked for).
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual bool htmlHelp(WindowHandle owner, std::string_view file, uint32_t command, uint32_t data) = 0;
};

// The two calls the system makes.
bool showContents(HelpViewer& viewer, WindowHandle owner, std::string_view file);
bool showContext(HelpViewer& viewer, WindowHandle owner, std::string_view file, uint32_t contextId);

}  // namespace kelmora::htmlhelp
