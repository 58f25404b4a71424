/*
 * Lets a test format a list of strings in one call and compare plain results. The option helpers
 * build a state, formatModule runs it against a recording host and gathers lines and errors, and
 * formatStable puts a second run on top to check that the result stands.
 */
#include "tests/engine/format_test_support.h"

#include <gtest/gtest.h>

#include <string_view>

#include "formatter/engine/format_run.h"
#include "formatter/engine/line_classification.h"
#include "formatter/engine/line_source.h"

namespace kelmora::engine::testing {

FormatterState newState(uint8_t mTab) {
  FormatterState state;
  LoadKeys_VB(state);
  state.mTab = mTab;
  return state;
}

// The state comes by value, so a run leaves the caller's options as they were, ready for the next
// one. The source holds views into `module`, which must outlive the run.
Formatted formatModule(const std::vector<std::string>& module, FormatterState state) {
  ViewLineSource source(std::vector<std::string_view>(module.begin(), module.end()));
  RecordingHost host;
  const RunEnd end = runFormat(state, host, &source).end;
  EXPECT_TRUE(end == RunEnd::Formatted || end == RunEnd::Errors) << "the run did not reach its results";
  Formatted result{state.CodeLines.lines(), state.ErrorCount, {}};
  // Keeps the text before the '|': "Tab On Line: 1|1" becomes "Tab On Line: 1".
  for (const std::string& entry : host.argumentsOf("addErrorEntry"))
    result.entries.push_back(entry.substr(0, entry.find('|')));
  return result;
}

Formatted formatStable(const std::vector<std::string>& module, const FormatterState& options) {
  Formatted first = formatModule(module, options);
  if (first.errors == 0) {
    const Formatted again = formatModule(first.lines, options);
    EXPECT_EQ(again.lines, first.lines) << "formatting the result again changed it";
  }
  return first;
}

Formatted formatStable(const std::vector<std::string>& module, uint8_t mTab) {
  return formatStable(module, newState(mTab));
}

FormatterState withOptions(unsigned mask, uint8_t mTab) {
  FormatterState state = newState(mTab);
  state.bNoEmpty = (mask & 1) != 0 ? 1 : 0;
  state.bNoCmntLn = (mask & 2) != 0 ? 1 : 0;
  state.bNoAllCmnt = (mask & 4) != 0 ? 1 : 0;
  return state;
}

std::vector<int> levelsOf(const std::vector<std::string>& lines, uint8_t mTab) {
  std::vector<int> levels;
  for (const std::string& line : lines) {
    const size_t spaces = line.find_first_not_of(' ');
    const size_t count = spaces == std::string::npos ? line.size() : spaces;
    // Width 0 has no levels to divide into, so the spaces themselves are given, which also avoids
    // a division by zero.
    if (mTab == 0) {
      levels.push_back(static_cast<int>(count));
      continue;
    }
    EXPECT_EQ(count % mTab, 0u) << "indentation is not whole levels: '" << line << "'";
    levels.push_back(static_cast<int>(count / mTab));
  }
  return levels;
}

}  // namespace kelmora::engine::testing
