#pragma once

#include <cstdint>
#include <vector>

namespace kelmora::engine {

struct FormatterState;

// The tab width, in spaces per block level: the range of the formatter
// window's slider and the value it opens at.
struct TabWidthRange {
  uint8_t min;
  uint8_t max;
  uint8_t initial;
};
inline constexpr TabWidthRange kTabWidth{0, 10, 2};

// How the lines after the first of a " _"-continued statement sit.
enum class Continuation : uint8_t {
  Keep,    // at the level of the block they stand in
  Indent,  // one level further than the first line
  Align,   // after the first line's open parenthesis or its assignment's "=", else Indent
};

// Where the lines of conditional compilation (#If ... #End If, #Const) sit.
enum class Directives : uint8_t {
  Indent,   // at the level of the code around them
  Column1,  // at column 1
};

// Lines 1-based and inclusive, of the module.
struct LineRange {
  int32_t first;
  int32_t last;
};

// An aligned continuation line may start at this column (1-based) at most:
// past it the code would hang off the right of a code window, so it is
// indented instead.
inline constexpr int32_t kAlignColumnLimit = 60;

// Layout choices the command line and .editorconfig offer. Every default
// lays a module out as the formatter window does.
struct LayoutOptions {
  bool indentCase = true;  // false: Case at the level of its Select
  Directives directives = Directives::Indent;
  int32_t maxBlankLines = -1;  // -1: empty lines stay, as runs of indentation
  bool regionsOff = false;     // "' kelmora: off" ... "' kelmora: on" copied as they stand
  int32_t commentColumn = 0;   // 0: trailing comments stay where they are
  Continuation continuation = Continuation::Keep;
  std::vector<LineRange> lines{};  // empty: every line is formatted
};

// The formatter options: the window's check boxes and slider give the first
// four; `layout` is left at its defaults by the window.
struct FormatOptions {
  uint8_t tabWidth = kTabWidth.initial;
  bool removeEmptyLines = false;
  bool removeCommentLines = false;
  bool removeTrailingComments = false;
  LayoutOptions layout{};
};

// A state ready for a run with `options`: the keyword tables loaded, mTab and
// the option bytes set.
FormatterState formatterState(const FormatOptions& options);

}  // namespace kelmora::engine
