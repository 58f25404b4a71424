// Member paths of project files written on Windows: drives, shares, names
// in another letter case.

#include <gtest/gtest.h>

#include <filesystem>

#include "ide/member_path_root.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "tests/ide/ide_test_support.h"

namespace kelmora::ide {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::errorNumber;

const char kModule[] = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx\r\nEnd Sub\r\n";

TEST(WindowsMemberPaths, ADrivePathNamesTheFileItSays) {
  TempDir dir;
  writeFixture(dir / "elsewhere/m.bas", kModule);
  const std::string absolute = (dir / "elsewhere/m.bas").string();
  // The test only means something if the temporary folder lies on a drive, as in "C:\...".
  ASSERT_EQ(absolute[1], ':');
  // The project sits in P and the module outside it, so joining the path to the project folder
  // would miss the file.
  writeFixture(dir / "P/P.vbp", "Type=Exe\r\nModule=M; " + absolute + "\r\n");
  const auto project = loadProject(dir / "P/P.vbp");
  EXPECT_EQ(project->VBComponents()->Item(1)->FileName(), absolute);
}

TEST(WindowsMemberPaths, ASharePathIsNotTakenAsAFolderOfTheProject) {
  const std::vector<std::string_view> parts = {"", "", "server", "share", "dir", "m.bas"};
  const auto root = memberPathRoot(parts, "\\\\server\\share\\dir\\m.bas", "C:\\P");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->folder, fs::path("\\\\server\\share\\"));
  // The two leading backslashes split into two empty parts. Together with server and share they
  // form the root, which uses up four of the six parts and leaves dir and m.bas to be looked up
  // below it.
  EXPECT_EQ(root->segments, 4u);

  TempDir dir;
  writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=M; \\\\no-such-server\\share\\m.bas\r\n");
  std::string description;
  EXPECT_EQ(errorNumber([&] { loadProject(dir / "P.vbp"); }, &description), core::err::kPathNotFound);
  // The message must name the share, which shows that the path was not searched for under the
  // project folder.
  EXPECT_NE(description.find("\\\\no-such-server\\share"), std::string::npos) << description;
}

TEST(WindowsMemberPaths, ANameInAnotherCaseIsTheFileOnDisk) {
  TempDir dir;
  writeFixture(dir / "Lib/Module1.bas", kModule);
  writeFixture(dir / "P.vbp", "Type=Exe\r\nModule=M; LIB\\MODULE1.BAS\r\n");
  const auto project = loadProject(dir / "P.vbp");
  const auto component = project->VBComponents()->Item(1);
  EXPECT_EQ(component->FileName(), (dir / "Lib/Module1.bas").string()) << "spelt as stored";
  component->CodeModule()->ReplaceLine(2, "  x");
  project->Save();
  EXPECT_EQ(slurp(dir / "Lib/Module1.bas"), "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x\r\nEnd Sub\r\n");
  // Saving must write to the stored name, so the folder still holds one entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Lib"), {}), 1) << "no second file in another case";
}

}  // namespace
}  // namespace kelmora::ide
