/*
 * Feeds small index files to LoadConfiguration and compares what comes back: designer names,
 * control records, both counts, the names put in the list box and the failure text shown. A table
 * of rows supplies the bytes and the expected results, and one loop runs each row against fresh
 * outputs. Two more tests cover a file that does not exist and a second load into lists that are
 * already filled. The counts start from known values, so a load that stops early can be told from
 * one that reports numbers.
 */
#include "indexfiles/configuration_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexfiles {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::RecordingFailures;
using testing::RecordingList;
using namespace std::string_literals;

// The table expects counts of 0, 1 or 2 from loads that get through the file, so finding this
// value afterwards shows that the caller's variable was left alone.
constexpr int32_t kUntouched = -7;

// Both lists are compared whole, with element 0 included, while the counts leave it out: one
// designer is {"", "Form1"} with dsrCount 1, and one control is record 0 plus its own with
// ctlCount 1.
struct LoadCase {
  const char* what;
  std::string file;
  DsrNames designers;  // element 0 unused
  CtlRecords records;  // record 0 first
  int32_t dsrCount;    // kUntouched: the caller's count stays
  int32_t ctlCount;
  // Named designers in file order. Unnamed ones and element 0 are left out, so this can be shorter
  // than designers.
  std::vector<std::string> listed;
  bool selected;
  std::string failure;  // "" for none
};

// The ID comes before the name here, as in CtlInfo, whereas a control line holds name, class and
// then ID. The line A B IDH_AAAB below the first designer is therefore rec(1, "IDH_AAAB", "A",
// "B").
CtlInfo rec(int32_t dsr, std::string id, std::string name, std::string cls) {
  return {dsr, std::move(id), std::move(name), std::move(cls), ""};
}
// Expected at the front as soon as a file has one control line, even one that fails. It has to
// stay above kLoadCases, which copies it during initialization in order of definition.
const CtlInfo kRecord0 = rec(0, "IDH_AAAA", "", "");

// Designer numbers rise with each component line, even one without its closing tag, so in the
// third row control C belongs to designer 2. An unclosed control line still takes up a record and
// is counted. In the row with two words, name and class are already stored when the missing third
// word stops the reader, but the ID is still empty and the designer number still 0. The row with
// binary bytes needs the s suffix, as a plain literal would end at its first zero byte.
const LoadCase kLoadCases[] = {
    {"the three lines of a form",
     "<P>Form1</P>\r\n<C>Command1 CommandButton IDH_AAAB</C>\r\n<C>Text1 TextBox IDH_AAAA</C>\r\n",
     {"", "Form1"},
     {kRecord0, rec(1, "IDH_AAAB", "Command1", "CommandButton"), rec(1, "IDH_AAAA", "Text1", "TextBox")},
     1,
     2,
     {"Form1"},
     true,
     ""},
    {"tags in any letter case, spaces around the line",
     "   <p>Form1</p>  \r\n  <c>A B IDH_AAAB</c>\r\n<p>F2</P>\r\n",
     {"", "Form1", "F2"},
     {kRecord0, rec(1, "IDH_AAAB", "A", "B")},
     2,
     1,
     {"Form1", "F2"},
     true,
     ""},
    {"a component record without closing tag is an unnamed, unlisted designer",
     "<P>Form1\r\n<C>A B IDH_AAAB</C>\r\n<P>Form2</P>\r\n<C>C D IDH_AAAC</C>\r\n",
     {"", "", "Form2"},
     {kRecord0, rec(1, "IDH_AAAB", "A", "B"), rec(2, "IDH_AAAC", "C", "D")},
     2,
     2,
     {"Form2"},
     true,
     ""},
    {"a control record before any component record belongs to designer 0",
     "<C>A B IDH_AAAB</C>\r\n<P>Form1</P>\r\n<C>C D IDH_AAAC</C>\r\n",
     {"", "Form1"},
     {kRecord0, rec(0, "IDH_AAAB", "A", "B"), rec(1, "IDH_AAAC", "C", "D")},
     1,
     2,
     {"Form1"},
     true,
     ""},
    {"a control record without closing tag stays empty",
     "<P>F</P>\r\n<C>A B IDH_AAAB\r\n<C>C D IDH_AAAC</c>\r\n",
     {"", "F"},
     {kRecord0, CtlInfo{}, rec(1, "IDH_AAAC", "C", "D")},
     1,
     2,
     {"F"},
     true,
     ""},
    {"a removed control keeps its record with an empty ID; extra words are ignored",
     "<P>F</P>\r\n<C>A B </C>\r\n<C>C D IDH_AAAC more words</C>\r\n",
     {"", "F"},
     {kRecord0, rec(1, "", "A", "B"), rec(1, "IDH_AAAC", "C", "D")},
     1,
     2,
     {"F"},
     true,
     ""},
    {"the last closing tag ends the name; other lines and tab-led tags are skipped",
     "; a note\r\n<P>a</P>b</P>\r\n\t<P>Tabbed</P>\r\n<X>y</X>\r\n\r\n",
     {"", "a</P>b"},
     {},
     1,
     0,
     {"a</P>b"},
     true,
     ""},
    {"lone LF and CR line ends, no final break",
     "<P>F</P>\n<C>A B IDH_AAAB</C>\r<C>C D IDH_AAAC</C>",
     {"", "F"},
     {kRecord0, rec(1, "IDH_AAAB", "A", "B"), rec(1, "IDH_AAAC", "C", "D")},
     1,
     2,
     {"F"},
     true,
     ""},
    {"binary bytes are skipped or kept as they are",
     "\x00\x01\xfe\r\n<P>F\xe9\x00</P>\r\n\xff\xff\x1a<C>"s,
     {"", "F\xe9\x00"s},
     {},
     1,
     0,
     {"F\xe9\x00"s},
     true,
     ""},
    {"component records only: no record 0", "<P>F</P>\r\n<P>G</P>\r\n", {"", "F", "G"}, {}, 2, 0, {"F", "G"}, true, ""},
    {"a control record of two words stops the reader; counts stay",
     "<P>Form1</P>\r\n<C>Text1 TextBox</C>\r\n<C>X Y IDH_AAAC</C>\r\n",
     {"", "Form1"},
     {kRecord0, rec(0, "", "Text1", "TextBox")},
     kUntouched,
     kUntouched,
     {"Form1"},
     false,
     "Subscript out of range"},
    {"a control record of nothing stops the reader",
     "<P>F</P>\r\n<C></C>\r\n",
     {"", "F"},
     {kRecord0, CtlInfo{}},
     kUntouched,
     kUntouched,
     {"F"},
     false,
     "Subscript out of range"},
    {"an empty file: the index of a project without designers, nothing to select", "", {}, {}, 0, 0, {}, false, ""},
    {"a control record but no designer: none to select",
     "<C>A B IDH_AAAB</C>\r\n",
     {},
     {kRecord0, rec(0, "IDH_AAAB", "A", "B")},
     0,
     1,
     {},
     false,
     "Invalid property value"},
    {"only unnamed designers: none to select, counts handed back",
     "<P>F\r\n<C>A B IDH_AAAB</C>\r\n",
     {"", ""},
     {kRecord0, rec(1, "IDH_AAAB", "A", "B")},
     1,
     1,
     {},
     false,
     "Invalid property value"},
};

TEST(LoadConfiguration, ReadsRecordsAsWritten) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFixture(dir / "x.hcnf", c.file);
    DsrNames dsr;
    CtlRecords ctl;
    RecordingList list;
    RecordingFailures failures;
    int32_t dsrCount = kUntouched;
    int32_t ctlCount = kUntouched;
    LoadConfiguration(dir / "x.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
    EXPECT_EQ(dsr, c.designers);
    EXPECT_EQ(ctl, c.records);
    // Rows stopped by a bad control line keep kUntouched in both counts. Rows that fail for want
    // of a designer to select expect real numbers, so the counts must be handed back before the
    // selection is tried.
    EXPECT_EQ(dsrCount, c.dsrCount);
    EXPECT_EQ(ctlCount, c.ctlCount);
    EXPECT_EQ(list.items, c.listed);
    // Compared as a number, so selecting twice in one load would fail as well.
    EXPECT_EQ(list.selections, c.selected ? 1 : 0);
    // The streamed front() is evaluated only if the expectation fails, and then the list has an
    // element.
    if (c.failure.empty()) EXPECT_TRUE(failures.shown.empty()) << failures.shown.front();
    else EXPECT_EQ(failures.shown, std::vector<std::string>{c.failure});
  }
}

TEST(LoadConfiguration, AMissingFileShowsTheSystemText) {
  TempDir dir;
  DsrNames dsr;
  CtlRecords ctl;
  RecordingList list;
  RecordingFailures failures;
  // Two different values, so that a swap would show as well as an overwrite.
  int32_t dsrCount = 3, ctlCount = 4;
  LoadConfiguration(dir / "none.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
  // ASSERT ends the test here if nothing was shown, before shown[0] is read below.
  ASSERT_EQ(failures.shown.size(), 1u);
  EXPECT_THAT(failures.shown[0], ::testing::HasSubstr("No such file or directory"));
  EXPECT_THAT(failures.shown[0], ::testing::HasSubstr("none.hcnf"));
  EXPECT_EQ(dsrCount, 3);
  EXPECT_EQ(ctlCount, 4);
  EXPECT_EQ(list.selections, 0);
}

// The first load leaves two designers and two controls, the second needs one of each. Comparing
// whole lists would reveal a leftover B or b behind the new entries.
TEST(LoadConfiguration, ReloadingResizesTheListsToTheNewIndex) {
  TempDir dir;
  writeFixture(dir / "big.hcnf", "<P>A</P>\r\n<P>B</P>\r\n<C>a x IDH_AAAB</C>\r\n<C>b y IDH_AAAC</C>\r\n");
  writeFixture(dir / "small.hcnf", "<P>C</P>\r\n<C>c z IDH_AAAB</C>\r\n");
  DsrNames dsr;
  CtlRecords ctl;
  RecordingList list;
  RecordingFailures failures;
  int32_t dsrCount = 0, ctlCount = 0;
  LoadConfiguration(dir / "big.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
  LoadConfiguration(dir / "small.hcnf", dsr, ctl, list, dsrCount, ctlCount, failures);
  EXPECT_TRUE(failures.shown.empty());
  EXPECT_EQ(dsr, (DsrNames{"", "C"}));
  EXPECT_EQ(ctl, (CtlRecords{kRecord0, rec(1, "IDH_AAAB", "c", "z")}));
  EXPECT_EQ(dsrCount, 1);
  EXPECT_EQ(ctlCount, 1);
}

}  // namespace
}  // namespace kelmora::indexfiles
