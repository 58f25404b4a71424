/*
 * Checks the project file, a text file of eight labelled lines: a heading with a time stamp and
 * then seven values. Saving and loading are tested against each other and against literal text, so
 * the layout on disk cannot drift unnoticed. The loading table shows which departures from the
 * layout are accepted and which values remain after a refusal. A simulated disk error covers
 * saving, and the last test checks the summary shown to the user.
 */
#include "indexfiles/project_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/core/file_io.h"
#include "tests/indexfiles/recording_sinks.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexfiles {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::RecordingFailures;

const ProjectValueList kValues = {"Inventory",          "C:\\Src\\Inventory.vbp", "C:\\Help\\inv.h",
                                  "C:\\Help\\inv.hcnf", "C:\\Help\\inv.txt",      "ModMap",
                                  "C:\\Src\\ModMap.bas"};

TEST(ProjectFile, WritesEightLabelledLines) {
  EXPECT_EQ(projectFileText("5/14/2024 3:04:05 PM", kValues),
            "Indexer project file :5/14/2024 3:04:05 PM\r\n"
            "VB Project Name= Inventory\r\n"
            "Project File= C:\\Src\\Inventory.vbp\r\n"
            "Header file= C:\\Help\\inv.h\r\n"
            "Configuration File= C:\\Help\\inv.hcnf\r\n"
            "Text File= C:\\Help\\inv.txt\r\n"
            "Module Name= ModMap\r\n"
            "Module File= C:\\Src\\ModMap.bas\r\n");
}

TEST(ProjectFile, ReadsBackWhatItSaved) {
  // Empty values leave lines that end right after the label, and they must come back as empty
  // strings. The time stamp is not among the values read back.
  const ProjectValueList withoutModule = {"P", "", "h", "c", "t", "", ""};
  for (const ProjectValueList& values : {kValues, withoutModule}) {
    TempDir dir;
    ASSERT_TRUE(saveProjectFile(dir / "p.icp", "1/2/2024", values));
    ProjectValueList read;
    RecordingFailures failures;
    EXPECT_TRUE(LoadProjectFile(dir / "p.icp", read, failures));
    EXPECT_EQ(read, values);
    EXPECT_TRUE(failures.shown.empty());
  }
}

// values is what the caller holds after the load, also when accepted is false. Positions the load
// did not reach are empty.
struct LoadCase {
  const char* what;
  std::string file;
  bool accepted;
  ProjectValueList values;
};

const std::string kHead = "Indexer project file :today\r\nVB Project Name= P\r\n";

const LoadCase kLoadCases[] = {
    {"empty module name and file",
     kHead + "Project File= f\r\nHeader file= h\r\nConfiguration File= c\r\nText File= t\r\n"
             "Module Name= \r\nModule File= \r\n",
     true,
     {"P", "f", "h", "c", "t", "", ""}},
    {"a first label in lower case is refused", "indexer project file :today\r\nVB Project Name= P\r\n", false, {}},
    {"a second line with the label of line 3 is refused; nothing stored",
     "Indexer project file :x\r\nProject File= f\r\n",
     false,
     {}},
    {"a wrong label on line 4 keeps the values before it",
     kHead + "Project File= f\r\nheader file= h\r\nConfiguration File= c\r\n",
     false,
     {"P", "f", "", "", "", "", ""}},
    {"spaces around a line are ignored",
     "  Indexer project file :x  \r\n   VB Project Name= P   \r\nProject File=   f  \r\n",
     true,
     {"P", "  f", "", "", "", "", ""}},
    {"an empty file is accepted", "", true, {}},
    {"a short file is accepted", kHead, true, {"P", "", "", "", "", "", ""}},
    {"lines 7 and 8 are read after 13 characters whatever they hold; a ninth line is ignored",
     kHead + "Project File= f\r\nHeader file= h\r\nConfiguration File= c\r\nText File= t\r\n"
             "0123456789abcName\r\nXYZXYZXYZXYZ?path\r\nwhatever\r\n",
     true,
     {"P", "f", "h", "c", "t", "Name", "path"}},
    {"an empty value on a labelled line loses only the label's space",
     kHead + "Project File= \r\nHeader file= h\r\n",
     true,
     {"P", "", "h", "", "", "", ""}},
    {"lines end with LF only", "Indexer project file :x\nVB Project Name= P\n", true, {"P", "", "", "", "", "", ""}},
};

TEST(ProjectFile, LoadChecksTheLabels) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFixture(dir / "p.icp", c.file);
    ProjectValueList read;
    // Old contents must not survive: even the row refused at its first line expects empty values.
    read.fill("stale");
    RecordingFailures failures;
    EXPECT_EQ(LoadProjectFile(dir / "p.icp", read, failures), c.accepted);
    EXPECT_EQ(read, c.values);
    // A refused label is reported through the return value alone, with nothing shown.
    EXPECT_TRUE(failures.shown.empty());
  }
}

TEST(ProjectFile, AMissingFileIsShownAndRefused) {
  TempDir dir;
  ProjectValueList read;
  read.fill("stale");
  RecordingFailures failures;
  EXPECT_FALSE(LoadProjectFile(dir / "none.icp", read, failures));
  ASSERT_EQ(failures.shown.size(), 1u);
  EXPECT_THAT(failures.shown[0], ::testing::HasSubstr("No such file or directory"));
  // The old values are cleared even though there was no file to read.
  EXPECT_EQ(read, ProjectValueList{});
}

TEST(ProjectFile, AFailedSaveReturnsFalseAndKeepsThePreviousFile) {
  TempDir dir;
  writeFixture(dir / "p.icp", "previous");
  // The hook returns the error number a write step is to fail with, and 0 lets the step go on.
  // Failing at Flush, as on a full disk, must leave the old contents in place.
  core::ScopedWriteFault fault(
      [](core::WriteStep step, const std::filesystem::path&) { return step == core::WriteStep::Flush ? ENOSPC : 0; });
  EXPECT_FALSE(saveProjectFile(dir / "p.icp", "now", kValues));
  EXPECT_EQ(slurp(dir / "p.icp"), "previous");
  EXPECT_FALSE(saveProjectFile(dir / "missing" / "p.icp", "now", kValues));
}

// The seventh value, the module's path, is left out. The text starts with a line break and ends
// without one.
TEST(ProjectFile, InformationTextListsSixValues) {
  EXPECT_EQ(projectInformationText(kValues),
            "\r\nInventory\r\nC:\\Src\\Inventory.vbp\r\nC:\\Help\\inv.h\r\nC:\\Help\\inv.hcnf"
            "\r\nC:\\Help\\inv.txt\r\nModMap\r\nProject file loades successfully.");
}

}  // namespace
}  // namespace kelmora::indexfiles
