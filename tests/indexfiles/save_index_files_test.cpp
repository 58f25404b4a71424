/*
 * Checks that SaveIndexFiles writes the configuration and the header as a pair: either both are
 * new or both stay as they were. One table compares the exact text of the two files, another makes
 * single write steps fail and looks for the previous contents, and a third passes counts larger
 * than the lists. The last test covers checkCanCreate, which finds out whether a path could be
 * opened for writing without leaving a file behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "indexfiles/configuration_file.h"
#include "indexfiles/file_group.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexfiles {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::RecordingFailures;

// The popup text is set here to show that it reaches neither of the two files.
const CtlInfo kRecord0{0, "IDH_AAAA", "", "", "default"};

struct SaveCase {
  const char* what;
  DsrNames designers;
  CtlRecords records;
  std::string configuration;
  std::string header;
};

// Header numbers start at 1000 for the default topic and follow the order in which controls are
// written, not their place in the records. In the third row the record of designer 3 stands first,
// but y of designer 1 is written first and gets 1001, leaving 1002 for x. A record with an empty
// ID is dropped from both files, so no number is left unused.
const SaveCase kSaveCases[] = {
    {"the second of three controls removed: later numbers close up",
     {"", "Form1"},
     {kRecord0, {1, "IDH_AAAB", "A", "TextBox", ""}, {1, "", "B", "TextBox", ""}, {1, "IDH_AAAD", "C", "Label", ""}},
     "<P>Form1</P>\r\n<C>A TextBox IDH_AAAB</C>\r\n<C>C Label IDH_AAAD</C>\r\n",
     "#define IDH_AAAA  1000\r\n#define IDH_AAAB  1001\r\n#define IDH_AAAD  1002\r\n"},
    {"a control on the default topic keeps its record, has no header entry",
     {"", "Form1"},
     {kRecord0, {1, "IDH_AAAA", "Text1", "TextBox", ""}, {1, "IDH_AAAC", "T2", "TextBox", ""}},
     "<P>Form1</P>\r\n<C>Text1 TextBox IDH_AAAA</C>\r\n<C>T2 TextBox IDH_AAAC</C>\r\n",
     "#define IDH_AAAA  1000\r\n#define IDH_AAAC  1001\r\n"},
    {"designers in list order, each with its records wherever they stand; designer 0 dropped",
     {"", "F1", "Empty", "F2"},
     {kRecord0, {3, "IDH_AAAB", "x", "X", ""}, {0, "IDH_AAAC", "orphan", "O", ""}, {1, "IDH_AAAD", "y", "Y", ""}},
     "<P>F1</P>\r\n<C>y Y IDH_AAAD</C>\r\n<P>Empty</P>\r\n<P>F2</P>\r\n<C>x X IDH_AAAB</C>\r\n",
     "#define IDH_AAAA  1000\r\n#define IDH_AAAD  1001\r\n#define IDH_AAAB  1002\r\n"},
    {"no designer: an empty configuration and the default entry", {}, {kRecord0}, "", "#define IDH_AAAA  1000\r\n"},
    {"designers without any control record, so no record 0",
     {"", "F", "G"},
     {},
     "<P>F</P>\r\n<P>G</P>\r\n",
     "#define IDH_AAAA  1000\r\n"},
};

TEST(SaveIndexFiles, WritesBothLayouts) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RecordingFailures failures;
    // Counts exclude element 0, so {"", "Form1"} gives 1. The empty list is handled apart because
    // its unsigned size minus 1 would wrap around.
    const auto dsrCount = static_cast<int32_t>(c.designers.empty() ? 0 : c.designers.size() - 1);
    // The size is cast to a signed type before 1 is taken off, so a list without records gives -1,
    // which max raises to 0.
    ASSERT_TRUE(SaveIndexFiles(dir / "i.hcnf", dir / "i.h", c.designers, c.records,
                               std::max<int32_t>(static_cast<int32_t>(c.records.size()) - 1, 0), dsrCount, failures));
    EXPECT_TRUE(failures.shown.empty());
    EXPECT_EQ(slurp(dir / "i.hcnf"), c.configuration);
    EXPECT_EQ(slurp(dir / "i.h"), c.header);
  }
}

struct FaultCase {
  const char* what;
  bool configExisted;
  const char* header;       // file name of the header, relative to the folder
  // Compared with the last part of the target path. The empty string matches neither file, so that
  // row fails through its missing folder alone.
  const char* faultTarget;  // file whose write fails, "" for none
  std::string failure;
};

TEST(SaveIndexFiles, AFailureLeavesBothPreviousFiles) {
  const FaultCase cases[] = {
      {"the header folder does not exist", true, "missing/i.h", "", "No such file or directory"},
      {"the header cannot be written", true, "i.h", "i.h", "Input/output error"},
      {"the header cannot be written, no configuration before", false, "i.h", "i.h", "Input/output error"},
      {"the configuration cannot be written", true, "i.h", "i.hcnf", "Input/output error"},
  };
  const DsrNames designers{"", "Form1"};
  const CtlRecords records{kRecord0, {1, "IDH_AAAB", "A", "TextBox", ""}};
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.configExisted) writeFixture(dir / "i.hcnf", "old configuration");
    writeFixture(dir / "i.h", "old header");
    const std::string faultTarget = c.faultTarget;
    // Failing at the rename is the late case, when the new contents are already written and just
    // have to take their final name. The lambda holds faultTarget by reference, so that string
    // must outlive the fault.
    core::ScopedWriteFault fault([&](core::WriteStep step, const std::filesystem::path& target) {
      return step == core::WriteStep::Rename && target.filename() == faultTarget ? EIO : 0;
    });
    RecordingFailures failures;
    EXPECT_FALSE(SaveIndexFiles(dir / "i.hcnf", dir / c.header, designers, records, 1, 1, failures));
    ASSERT_EQ(failures.shown.size(), 1u);
    EXPECT_THAT(failures.shown[0], ::testing::HasSubstr(c.failure));
    // Without an earlier configuration there must be none afterwards either, so a new one may not
    // stay behind when the header fails.
    EXPECT_EQ(slurp(dir / "i.hcnf"), c.configExisted ? "old configuration" : "<missing>");
    EXPECT_EQ(slurp(dir / "i.h"), "old header");
  }
}

// Element 0 comes on top of the count: 3 controls need four records where one is given, and 2
// designers need three names where two are given. The mismatch has to be found before the old
// configuration is touched.
TEST(SaveIndexFiles, ListsShorterThanTheirCountsFailBeforeWriting) {
  struct Case {
    const char* what;
    DsrNames designers;
    CtlRecords records;
    int32_t ctlCount;
    int32_t dsrCount;
  };
  const Case cases[] = {
      {"no record 0 but a count", {"", "F"}, {}, 1, 1},
      {"fewer records than counted", {"", "F"}, {kRecord0}, 3, 1},
      {"fewer designers than counted", {"", "F"}, {kRecord0}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFixture(dir / "i.hcnf", "old configuration");
    RecordingFailures failures;
    EXPECT_FALSE(SaveIndexFiles(dir / "i.hcnf", dir / "i.h", c.designers, c.records, c.ctlCount, c.dsrCount, failures));
    EXPECT_EQ(failures.shown, std::vector<std::string>{"Subscript out of range"});
    EXPECT_EQ(slurp(dir / "i.hcnf"), "old configuration");
    EXPECT_FALSE(std::filesystem::exists(dir / "i.h"));
  }
}

// A plain file in the place of a folder counts as path not found, while a folder in the place of
// the file is an access error.
TEST(FileGroup, CheckCanCreateRaisesWhatOpeningWould) {
  TempDir dir;
  writeFixture(dir / "plain", "x");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path;
    int32_t number;  // 0: no failure
  };
  const Case cases[] = {
      {"new.h", 0},
      {"plain", 0},
      {"missing/new.h", core::err::kPathNotFound},
      {"plain/new.h", core::err::kPathNotFound},
      {"folder", core::err::kPathFileAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.number == 0) {
      EXPECT_NO_THROW(checkCanCreate(dir / c.path));
      continue;
    }
    try {
      checkCanCreate(dir / c.path);
      // Reached when the call returns normally. Without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no failure raised";
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_THAT(e.Description(), ::testing::HasSubstr(kelmora::testing::withPlatformSeparators(c.path)));
    }
  }
  // The two entries are plain and folder, so the successful check of new.h left nothing on disk.
  // The empty braces make the end iterator.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace kelmora::indexfiles
