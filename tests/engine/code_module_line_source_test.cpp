// A code module's lines as the load reads them: a chunk at a time.
#include "formatter/engine/code_module_line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmora::engine {
namespace {

// The two members of the IDE's code module that the source uses; the lines
// of a chunk are joined by CR LF, as the IDE joins them.
struct ModuleOfLines {
  std::vector<std::string> lines;
  mutable int32_t reads = 0;

  int32_t CountOfLines() const { return static_cast<int32_t>(lines.size()); }
  std::string Lines(int32_t start, int32_t count) const {
    ++reads;
    std::string text;
    for (int32_t i = start; i < start + count; ++i)
      text.append(i == start ? "" : "\r\n").append(lines.at(static_cast<size_t>(i - 1)));
    return text;
  }
};

TEST(CodeModuleLineSource, GivesEveryLineReadingAChunkAtATime) {
  ModuleOfLines module;
  for (int i = 1; i <= 1300; ++i) module.lines.push_back(i % 511 == 0 ? std::string() : "x = " + std::to_string(i));
  module.lines.emplace_back();
  CodeModuleLineSource<ModuleOfLines> source(module);
  ASSERT_EQ(source.CountOfLines(), 1301);
  for (int32_t line = 1; line <= source.CountOfLines(); ++line)
    ASSERT_EQ(source.Lines(line), module.lines[static_cast<size_t>(line - 1)]) << line;
  EXPECT_EQ(module.reads, 3) << "1,301 lines in chunks of 512";
  EXPECT_EQ(source.Lines(3), "x = 3") << "going back reads again";
}

}  // namespace
}  // namespace kelmora::engine
