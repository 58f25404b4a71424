// The formatter's buffer: lines as texts and the spaces before them, held in
// blocks or as views into text that outlives the buffer.
#include "formatter/engine/code_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelmora::engine {
namespace {

TEST(CodeBuffer, LinesAreTheirSpacesThenTheirTexts) {
  CodeBuffer buffer{"Sub A()", "", "x = 1"};
  buffer.indentBy(2, 4);
  buffer.indentBy(2, 2);  // a second pass adds to the first, as inserting spaces did
  buffer.indentBy(1, 2);
  EXPECT_EQ(buffer.lines(), (std::vector<std::string>{"Sub A()", "  ", "      x = 1"}));
  EXPECT_EQ(buffer.text(2), "x = 1");
  EXPECT_EQ(buffer.indent(2), 6u);
  EXPECT_EQ(buffer.textBytes(), 7u + 2 + 11);
}

// Lines of every size around a block, so that copies land in the open
// block, in blocks of their own and in new blocks, in any order.
TEST(CodeBuffer, KeepsEveryCopiedLineWhateverItsSize) {
  std::vector<std::string> lines;
  for (const size_t size : {0u, 1u, 15u, 16u, 4000u, 16384u, 16385u, 65535u, 65536u, 200000u, 3u})
    for (int copy = 0; copy < 3; ++copy) lines.push_back(std::string(size, static_cast<char>('a' + copy)));
  CodeBuffer buffer;
  {
    std::vector<std::string> transient = lines;
    for (const std::string& line : transient) buffer.append(line);
  }  // the copies must not refer to what they were copied from
  EXPECT_EQ(buffer.lines(), lines);
}

TEST(CodeBuffer, ACopyOwnsItsTextsAndKeepsTheIndentation) {
  CodeBuffer copy;
  {
    const std::string text = "If a Then";
    CodeBuffer views;
    views.appendView(text);
    views.indentBy(0, 3);
    copy = views;
  }  // both the text and the buffer of views are gone
  EXPECT_EQ(copy.lines(), std::vector<std::string>{"   If a Then"});
  const CodeBuffer again(copy);
  EXPECT_EQ(again.lines(), copy.lines());
}

TEST(CodeBuffer, AMovedBufferTakesItsBlocksAndTheOldOneStartsAfresh) {
  CodeBuffer from{"Sub A()", "x"};
  CodeBuffer to(std::move(from));
  from.append("y");  // must not write into the block that `to` holds now
  to.append("End Sub");
  EXPECT_EQ(to.lines(), (std::vector<std::string>{"Sub A()", "x", "End Sub"}));
  EXPECT_EQ(from.lines(), std::vector<std::string>{"y"});
  from = std::move(to);
  EXPECT_EQ(from.size(), 3u);
}

TEST(CodeBuffer, ClearDropsEveryLine) {
  CodeBuffer buffer{"a", "b"};
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  buffer.append("c");
  EXPECT_EQ(buffer.lines(), std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace kelmora::engine
