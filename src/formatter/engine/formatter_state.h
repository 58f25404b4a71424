#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/code_buffer.h"
#include "formatter/engine/format_options.h"
#include "formatter/engine/packed_keyword.h"

namespace kelmora::engine {

class FormatterHost;

// Everything the formatter keeps between its operations. The formatter
// window owns one; the command line makes one per file. Flags are plain
// bools; option bytes are copied from check boxes (0 or 1, only 1 means on).
struct FormatterState {
  // Keyword tables and operator characters, filled by LoadKeys_VB.
  std::array<std::string_view, 28> OpenKeys{};
  std::array<std::string_view, 13> CloseKeys{};
  std::array<uint16_t, 10> OperatorChars{};
  // For each first letter (folded), the rows whose keyword begins with it
  // (bit r = row r), so that a line is tried against those rows only.
  std::array<uint32_t, 256> openRowsByLetter{};
  std::array<uint16_t, 256> closeRowsByLetter{};
  // The keywords packed for comparing with a line's head.
  std::array<PackedKeyword, 28> openPacked{};
  std::array<PackedKeyword, 13> closePacked{};

  // The internal buffer: one module line per element, without line break.
  CodeBuffer CodeLines{""};

  // Working state of the indentation pass (reset by ResetAll).
  int16_t IndentLevel = 0;
  int16_t BeginCount = 0;   // form-description Begin blocks still open
  int16_t SelectCount = 0;  // Select blocks open
  // A Case line has been met in the innermost open Select (outside any
  // Select: since the last End Select); OuterCaseSeen holds the flag of each
  // Select around it, outermost first.
  bool CaseSeen = false;
  std::vector<bool> OuterCaseSeen;
  bool InMemberBlock = false;  // inside Type ... End Type or Enum ... End Enum
  bool AbortRequested = false;

  // Rows matched by CheckKey; kept from line to line and between passes.
  int16_t OpenKeyIndex = 0;
  int16_t CloseKeyIndex = 0;

  // Spaces per level, from the tab-width slider (kTabWidth).
  uint8_t mTab = kTabWidth.initial;

  // Load options.
  uint8_t bNoEmpty = 0;    // drop empty lines
  uint8_t bNoCmntLn = 0;   // drop comment-only lines
  uint8_t bNoAllCmnt = 0;  // drop trailing comments once code has started

  bool bCode = false;  // during a load: code has started

  // The layout options (defaults: the window's layout), and for each buffer
  // line whether it is copied as it stands in the module (outside the
  // formatted ranges, inside a region left alone): empty when none is.
  LayoutOptions layout;
  std::vector<bool> keptAsIs;

  // Figures of the last format run.
  int32_t SourceLineCount = 0;
  int32_t BufferUpperBound = -1;
  int32_t ErrorCount = 0;
  bool IsFormatted = false;
  bool bSave = false;  // the buffer has been written to the module
};

// Prepares the state for a new run: counters and flags cleared, the buffer a
// single empty line, and "No Process" as progress. Options, mTab and the
// tables are kept.
void ResetAll(FormatterState& state, FormatterHost& host);

}  // namespace kelmora::engine
