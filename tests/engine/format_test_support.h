#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formatter/engine/formatter_state.h"
#include "tests/support/engine/recording_host.h"

namespace kelmora::engine::testing {

// A state as the formatter window prepares it: tables loaded, options off.
FormatterState newState(uint8_t mTab = 2);

struct Formatted {
  std::vector<std::string> lines;    // CodeLines after the run
  int32_t errors = 0;                // ErrorCount
  std::vector<std::string> entries;  // error list entries, in order
};

// Runs the format run over `module` (raw module lines) with the options of
// `state`.
Formatted formatModule(const std::vector<std::string>& module, FormatterState state);

// Formats `module` and, when that found no error, formats the result again
// with the same options and tab width, expecting the same lines.
Formatted formatStable(const std::vector<std::string>& module, const FormatterState& options);
Formatted formatStable(const std::vector<std::string>& module, uint8_t mTab = 2);

// A state with the three removal options set from the bits of `mask`:
// 1 bNoEmpty, 2 bNoCmntLn, 4 bNoAllCmnt.
FormatterState withOptions(unsigned mask, uint8_t mTab = 2);

// Block levels of formatted lines: leading spaces divided by mTab.
std::vector<int> levelsOf(const std::vector<std::string>& lines, uint8_t mTab);

}  // namespace kelmora::engine::testing
