/*
 * Drives the reading and writing of topic files, where a .topic line with an ID is followed by the
 * lines of a popup text. Loading takes records that already have their IDs, searches them for a
 * topic's ID and replaces the PopupText of the record found. Failures are collected in
 * RecordingFailures, and texts read before a failure stay in the records. Saving has to give a
 * file that loads back to the same texts, and has to leave the earlier file alone when it fails.
 */
#include "indexfiles/text_topics_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "indexfiles/configuration_file.h"
#include "platform/core/file_io.h"
#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexfiles {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::RecordingFailures;
using testing::RecordingList;

// Record 0 the default entry, two own IDs, a removed control, one on the default topic.
CtlRecords sampleRecords() {
  // The tests pass 4 with these five records: the count is the highest index to search, not the
  // size of the list.
  return {{0, "IDH_AAAA", "", "", "old0"},
          {1, "IDH_AAAB", "Command1", "CommandButton", "old1"},
          {1, "IDH_AAAC", "Text1", "TextBox", "old2"},
          {1, "", "Gone", "TextBox", "old3"},
          {1, "IDH_AAAA", "Check1", "CheckBox", "old4"}};
}

// A text of the form "oldN" among the expected ones means that record N was never written, since
// sampleRecords() starts out with those texts.
struct TopicCase {
  const char* what;
  std::string file;
  std::vector<std::string> texts;  // PopupText of records 0..4 after reading
};

// The line end that closes a topic's last line is not part of its text, so a file that ends with
// or without CR LF can give the same result. An empty line inside a topic does count: "a   b
// \r\n\r\nc\r\n" is three lines and keeps both inner line ends.
const TopicCase kTopicCases[] = {
    {"topics fill their records; a text's lines are joined by CR LF",
     ".topic  IDH_AAAA\r\nDefault\r\n.topic  IDH_AAAB\r\nFirst line\r\nsecond line\r\n",
     {"Default", "First line\r\nsecond line", "old2", "old3", "old4"}},
    {"a topic line in any letter case, led by spaces",
     "   .TOPIC  IDH_AAAB\r\nx\r\n.Topic IDH_AAAC\r\ny",
     {"old0", "x", "y", "old3", "old4"}},
    {"a topic no record has is skipped with its text lines",
     ".topic  IDH_ZZZZ\r\nlost\r\n.topic  IDH_AAAC\r\nkept\r\n",
     {"old0", "old1", "kept", "old3", "old4"}},
    {"the only topic IDH_AAAA, ending the file",
     ".topic  IDH_AAAA\r\nDefault text",
     {"Default text", "old1", "old2", "old3", "old4"}},
    {"a topic without text lines empties its record",
     ".topic  IDH_AAAB\r\n.topic  IDH_AAAC\r\nz\r\n",
     {"old0", "", "z", "old3", "old4"}},
    {"spaces and empty lines stay as they stand",
     ".topic  IDH_AAAB\r\na   b \r\n\r\nc\r\n",
     {"old0", "a   b \r\n\r\nc", "old2", "old3", "old4"}},
    {"a file of an older version: its leading spaces are read as they stand",
     ".topic  IDH_AAAA\r\n Default text\r\n.topic  IDH_AAAB\r\n \r\n",
     {" Default text", " ", "old2", "old3", "old4"}},
    {"a topic line without a space ends collecting; the text waits for the next topic",
     ".topic  IDH_AAAB\r\none\r\n.topicX\r\ntwo\r\n.topic  IDH_AAAC\r\nthree\r\n",
     {"old0", "one", "three", "old3", "old4"}},
    {"IDs compare exactly; text before the first topic is ignored",
     "preface\r\n.topic  idh_aaab\r\nx\r\n.topic  IDH_AAAB extra\r\ny\r\n",
     {"old0", "old1", "old2", "old3", "old4"}},
    {"the default ID goes to record 0, not to a control on the default topic",
     ".topic  IDH_AAAA\r\nd\r\n",
     {"d", "old1", "old2", "old3", "old4"}},
    {"tabs stay in the text", ".topic  IDH_AAAB\r\n\tx\t\r\n", {"old0", "\tx\t", "old2", "old3", "old4"}},
};

std::vector<std::string> texts(const CtlRecords& records) {
  std::vector<std::string> out;
  for (const CtlInfo& r : records) out.push_back(r.PopupText);
  return out;
}

TEST(LoadTextTopics, FillsThePopupTexts) {
  for (const TopicCase& c : kTopicCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFixture(dir / "t.txt", c.file);
    // Loading changes the records in place, so every case needs a fresh list.
    CtlRecords records = sampleRecords();
    RecordingFailures failures;
    LoadTextTopics(dir / "t.txt", records, 4, failures);
    EXPECT_EQ(texts(records), c.texts);
    EXPECT_TRUE(failures.shown.empty());
  }
}

TEST(LoadTextTopics, FailuresAreShownAndKeepWhatWasRead) {
  struct Case {
    const char* what;
    CtlRecords records;
    int32_t count;
    std::string file;  // "<none>": no file
    std::string failure;
    std::vector<std::string> texts;
  };
  // With two records and a count of 5, IDH_AAAB is found at index 1 before the search leaves the
  // list, so its text is stored. IDH_AAAZ matches neither record, the search goes on to index 2,
  // and that access is the failure. With an empty list even a count of 0 fails, because index 0 is
  // still looked at.
  const Case cases[] = {
      {"no record 0: the search has nothing to look at",
       {},
       0,
       ".topic  IDH_AAAA\r\nx\r\n",
       "Subscript out of range",
       {}},
      {"a count beyond the list fails once the search passes the end",
       {{0, "IDH_AAAA", "", "", ""}, {1, "IDH_AAAB", "a", "b", ""}},
       5,
       ".topic  IDH_AAAB\r\nfound\r\n.topic  IDH_AAAZ\r\nmissing\r\n",
       "Subscript out of range",
       {"", "found"}},
      {"a missing file",
       sampleRecords(),
       4,
       "<none>",
       "No such file or directory",
       {"old0", "old1", "old2", "old3", "old4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.file != "<none>") writeFixture(dir / "t.txt", c.file);
    CtlRecords records = c.records;
    RecordingFailures failures;
    LoadTextTopics(dir / "t.txt", records, c.count, failures);
    // Exactly one message is expected. The assertion ends the test otherwise, as shown[0] below
    // would have no element to refer to.
    ASSERT_EQ(failures.shown.size(), 1u);
    EXPECT_THAT(failures.shown[0], ::testing::HasSubstr(c.failure));
    EXPECT_EQ(texts(records), c.texts);
  }
}

// Records are searched only once a topic line is met. The same empty list and count of 0 fail
// above, where the file has a topic, but not here.
TEST(LoadTextTopics, AFileWithoutTopicsNeedsNoRecords) {
  TempDir dir;
  writeFixture(dir / "t.txt", "just text\r\n");
  CtlRecords records;
  RecordingFailures failures;
  LoadTextTopics(dir / "t.txt", records, 0, failures);
  EXPECT_TRUE(failures.shown.empty());
}

TEST(TextTopicsFile, WritesOneTopicPerRecordThatHasOne) {
  CtlRecords records = sampleRecords();
  records[0].PopupText = "No help information is available for this control.\r\n";
  records[1].PopupText = "First line\r\nsecond line";
  // Record 3 has no ID and record 4 shares the default topic, so neither gets a topic of its own.
  // The writer adds CR LF after the text, so record 0, whose text already ends in one, is followed
  // by an empty line.
  EXPECT_EQ(textTopicsText(records, 4),
            ".topic  IDH_AAAA\r\nNo help information is available for this control.\r\n\r\n"
            ".topic  IDH_AAAB\r\nFirst line\r\nsecond line\r\n"
            ".topic  IDH_AAAC\r\nold2\r\n");
}

TEST(TextTopicsFile, ReadsBackWhatItWrote) {
  TempDir dir;
  CtlRecords records = sampleRecords();
  records[0].PopupText = "No help information is available for this control.\r\n";
  records[1].PopupText = "First line\r\nsecond line";
  RecordingFailures failures;
  ASSERT_TRUE(SaveTextTopics(dir / "t.txt", records, 4, failures));
  CtlRecords read = sampleRecords();
  LoadTextTopics(dir / "t.txt", read, 4, failures);
  EXPECT_TRUE(failures.shown.empty());
  // Record 0 gets its closing CR LF back from the empty line written after it: the reader joins
  // the sentence and the empty line with CR LF. Records 3 and 4 have no topic in the file and keep
  // the texts they had before loading.
  EXPECT_EQ(texts(read), (std::vector<std::string>{"No help information is available for this control.\r\n",
                                                   "First line\r\nsecond line", "old2", "old3", "old4"}));
  ASSERT_TRUE(SaveTextTopics(dir / "again.txt", read, 4, failures));
  EXPECT_EQ(slurp(dir / "again.txt"), slurp(dir / "t.txt")) << "written again, the same file";
}

TEST(TextTopicsFile, AFailedSaveLeavesThePreviousFile) {
  struct Case {
    const char* what;
    std::string file;
    int32_t count;
    bool fault;
    std::string failure;
  };
  // A count of 9 asks for records past the five in the list, so this save fails over its input,
  // while the other two fail in the file system.
  const Case cases[] = {
      {"a folder that does not exist", "missing/t.txt", 4, false, "No such file or directory"},
      {"a file that cannot be written", "t.txt", 4, true, "No space left on device"},
      {"a count beyond the list", "t.txt", 9, false, "Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFixture(dir / "t.txt", "previous");
    // The handler returns an errno value to make a step fail and 0 to let it go on. Only the case
    // with fault set fails, and only at the Write step.
    core::ScopedWriteFault fault([&](core::WriteStep step, const std::filesystem::path&) {
      return c.fault && step == core::WriteStep::Write ? ENOSPC : 0;
    });
    RecordingFailures failures;
    EXPECT_FALSE(SaveTextTopics(dir / c.file, sampleRecords(), c.count, failures));
    ASSERT_EQ(failures.shown.size(), 1u);
    EXPECT_THAT(failures.shown[0], ::testing::HasSubstr(c.failure));
    EXPECT_EQ(slurp(dir / "t.txt"), "previous");
    // A failed save must not create the folder it lacked either.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  }
}

TEST(TextTopicsFile, TheTopicReaderReadsEveryRecordTheWritersWrite) {
  // More control records than a 16-bit counter holds: every one is searched,
  // and what is written is read back.
  for (const int32_t controls : {32768, 100000}) {
    SCOPED_TRACE(controls);
    TempDir dir;
    std::string config = "<P>Form1</P>\r\n";
    for (int32_t i = 1; i <= controls; ++i)
      config += "<C>Ctl" + std::to_string(i) + " TextBox IDH_X" + std::to_string(i) + "</C>\r\n";
    writeFixture(dir / "c.hcnf", config);
    // Only the last control has a topic, so finding it takes a search through the whole list.
    // IDH_NONE matches nothing and must run up to the count without going past the end.
    const std::string last = "IDH_X" + std::to_string(controls);
    writeFixture(dir / "t.txt", ".topic  " + last + "\r\nlast one\r\n.topic  IDH_NONE\r\nx\r\n");
    DsrNames dsr;
    CtlRecords ctl;
    RecordingList list;
    RecordingFailures failures;
    int32_t dsrCount = 0, ctlCount = 0;
    LoadConfiguration(dir / "c.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
    ASSERT_TRUE(failures.shown.empty());
    // Record 0 is the default entry, so the count of controls is also the index of the last
    // record.
    EXPECT_EQ(ctlCount, controls);
    LoadTextTopics(dir / "t.txt", ctl, ctlCount, failures);
    EXPECT_EQ(failures.shown, std::vector<std::string>{});
    EXPECT_EQ(ctl.back().PopupText, "last one");

    // Each record gets a text of its own, so a topic stored in the wrong record would show.
    for (int32_t i = 0; i <= ctlCount; ++i) ctl[static_cast<size_t>(i)].PopupText = "text " + std::to_string(i);
    ASSERT_TRUE(SaveTextTopics(dir / "t2.txt", ctl, ctlCount, failures));
    CtlRecords read = ctl;
    // With the texts cleared but the IDs kept, the texts compared below can come only from the
    // file.
    for (CtlInfo& record : read) record.PopupText.clear();
    LoadTextTopics(dir / "t2.txt", read, ctlCount, failures);
    EXPECT_TRUE(failures.shown.empty());
    EXPECT_EQ(read[1].PopupText, "text 1");
    EXPECT_EQ(read.back().PopupText, "text " + std::to_string(controls));
  }
}

// The search stops at the count: a record past it has no topic read.
TEST(LoadTextTopics, SearchesTheRecordsUpToTheCountOnly) {
  struct Case {
    int32_t count;
    std::vector<std::string> texts;
  };
  // A count of 1 searches records 0 and 1, so IDH_AAAC at index 2 is not found; -1 searches none
  // at all. An ID not found within the count is skipped without a failure, unlike a search that
  // runs off the list.
  const Case cases[] = {
      {4, {"old0", "b", "c", "old3", "old4"}},
      {1, {"old0", "b", "old2", "old3", "old4"}},
      {-1, {"old0", "old1", "old2", "old3", "old4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TempDir dir;
    writeFixture(dir / "t.txt", ".topic  IDH_AAAB\r\nb\r\n.topic  IDH_AAAC\r\nc\r\n");
    CtlRecords records = sampleRecords();
    RecordingFailures failures;
    LoadTextTopics(dir / "t.txt", records, c.count, failures);
    EXPECT_EQ(texts(records), c.texts);
    EXPECT_TRUE(failures.shown.empty());
  }
}

}  // namespace
}  // namespace kelmora::indexfiles
