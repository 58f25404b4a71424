// `kelmora index` of a project with more controls than a 16-bit count holds,
// run again over its own index: every text the text file holds is read back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/bad_input/run_with_deadline.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

// Far above what a run needs, even under the sanitizers or Wine.
constexpr std::chrono::seconds kDeadline{200};

// 132 forms of 250 text boxes: 33,000 controls, past 32,767.
constexpr int kForms = 132;
constexpr int kControlsPerForm = 250;

void writeProject(const TempDir& dir) {
  std::string vbp = "Type=Exe\r\n";
  for (int f = 0; f < kForms; ++f) {
    const std::string name = "Form" + std::to_string(f);
    std::string form = "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n";
    for (int c = 0; c < kControlsPerForm; ++c)
      form += "   Begin VB.TextBox Text" + std::to_string(c) + " \r\n   End\r\n";
    writeFixture(dir / (name + ".frm"), form + "End\r\nAttribute VB_Name = \"" + name + "\"\r\n");
    vbp += "Form=" + name + ".frm\r\n";
  }
  writeFixture(dir / "Many.vbp", vbp + "Name=\"Many\"\r\n");
}

size_t topicCount(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find(".topic  "); at != std::string::npos; at = text.find(".topic  ", at + 1)) ++count;
  return count;
}

TEST(ManyControls, ASecondIndexRunReadsTheTextsOfEveryControl) {
  TempDir dir;
  writeProject(dir);
  const std::vector<std::string> argv = {KELMORA_BINARY, "index",  "Many.vbp", "--header", "h.h",
                                         "--config",     "c.hcnf", "--text",   "t.txt"};
  const ProgramRun first = runWithDeadline(dir.path(), argv, kDeadline);
  ASSERT_FALSE(first.hung);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string header = slurp(dir / "h.h");
  const std::string config = slurp(dir / "c.hcnf");

  // The author writes the last control's text, far past record 32,767.
  std::string text = slurp(dir / "t.txt");
  const size_t lastTopic = text.rfind(".topic  ");
  ASSERT_NE(lastTopic, std::string::npos);
  const size_t textLine = text.find("\r\n", lastTopic) + 2;
  ASSERT_EQ(text.substr(textLine), "\r\n") << "the last control has no text yet";
  const std::string lastTopicLine = text.substr(lastTopic, textLine - lastTopic);
  text.replace(textLine, std::string::npos, "the last one\r\n");
  writeFixture(dir / "t.txt", text);

  const ProgramRun second = runWithDeadline(dir.path(), argv, kDeadline);
  ASSERT_FALSE(second.hung);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err, "");
  // Compared as a whole without printing: the files are megabytes.
  EXPECT_TRUE(slurp(dir / "h.h") == header) << "the header changed";
  EXPECT_TRUE(slurp(dir / "c.hcnf") == config) << "the configuration changed";
  const std::string reread = slurp(dir / "t.txt");
  EXPECT_EQ(topicCount(reread), topicCount(text));
  // Read as every topic text is: after a space.
  EXPECT_EQ(reread.substr(reread.rfind(".topic  ")), lastTopicLine + "the last one\r\n");
}

}  // namespace
}  // namespace kelmora::testing
