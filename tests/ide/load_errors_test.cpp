/*
 * Feeds broken projects and components to loadProject and loadComponentFile and checks the error
 * number, the text and the place they report. The cases sit in tables; a test writes a row's files
 * into its own temporary folder, runs the load inside errorNumber, and compares the outcome with
 * the row. The two table tests also take a snapshot after writing the fixtures and compare it
 * after the load, so a failed load may leave no trace on disk. Member paths in Windows spelling
 * and a folder without read permission are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "ide/project_loader.h"
#include "tests/ide/ide_test_support.h"
#include "tests/support/platform_files.h"

namespace kelmora::ide {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using testing::errorNumber;
using testing::snapshot;

// A complete small module: one header attribute and an empty procedure, so a load that fails
// beside it fails because of the project line.
const char kModule[] = "Attribute VB_Name = \"M\"\r\nSub A()\r\nEnd Sub\r\n";

// Member paths as a project written on Windows lists them, for a module that
// is on disk as P/sub/m.bas.
TEST(PathResolution, CaseInsensitiveWithParentAndCurrentFolders) {
  // The spellings differ in case, separators, doubled separators and detours. For example
  // "..\\p\\SUB\\m.bas" leaves P, comes back through "p" and must still end at P/sub/m.bas, even
  // on a file system that tells P from p.
  const char* paths[] = {
      "sub\\m.bas",        "SUB\\M.BAS", ".\\Sub\\..\\sub\\m.Bas", "..\\P\\sub\\m.bas",
      "..\\p\\SUB\\m.bas", "sub/m.bas",  "sub\\\\m.bas",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    TempDir dir;
    writeFixture(dir / "P/sub/m.bas", kModule);
    writeFixture(dir / "P/P.vbp", std::string("Type=Exe\r\nModule=M; ") + path + "\r\n");
    const auto project = loadProject(dir / "P/P.vbp");
    // Item counts from 1. Comparing strings, not files, demands the spelling found on disk, with
    // no ".." or foreign case left over from the project line.
    EXPECT_EQ(project->VBComponents()->Item(1)->FileName(), (dir / "P/sub/m.bas").string());
  }
}

struct BadProject {
  const char* name;
  std::string member;  // line 2 of P.vbp
  int32_t number;
  const char* description;  // how the description begins
};

const BadProject kBadProjects[] = {
    {"missing file", "Form=Missing.frm", core::err::kFileNotFound, "P.vbp, line 2: File not found: "},
    {"missing folder", "Module=M; nofolder\\m.bas", core::err::kPathNotFound, "P.vbp, line 2: Path not found: "},
    {"a file used as a folder", "Module=M; m.bas\\x.bas", core::err::kPathNotFound, "P.vbp, line 2: "},
    {"a drive path", "Module=M; C:\\Code\\m.bas", core::err::kPathNotFound,
     "P.vbp, line 2: Path not found: C:\\Code"},  // Linux has no drives, Windows no C:\Code
    {"a member without a file", "Class=C; ", 321, "P.vbp, line 2: member line without a file name"},
    {"unknown project type", "Type=Web", 321, "P.vbp, line 2: unknown project type 'Web'"},
    {"binary project file", std::string("Name=\"P\0\"", 9), 321, "P.vbp, line 2: NUL byte"},
};

TEST(LoadErrors, ProjectFileNamesTheFileAndLine) {
  for (const BadProject& c : kBadProjects) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / "m.bas", kModule);
    writeFixture(dir / "P.vbp", "Type=Exe\r\n" + c.member + "\r\n");
    // Taken after the fixtures are written, so a later difference can come only from the load.
    const auto before = snapshot(dir.path());
    std::string description;
    std::optional<core::RuntimeError> raised;
    EXPECT_EQ(errorNumber([&] { loadProject(dir / "P.vbp"); }, &description, &raised), c.number);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // text may hold a path that differs between runs.
    EXPECT_EQ(description.rfind(c.description, 0), 0u) << description;
    // The place is the error's own, beside a description without it.
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->File(), "P.vbp");
    EXPECT_EQ(raised->Line(), 2u);
    // Putting the place in front of the bare description must give the full text, so the place
    // appears once and not twice.
    EXPECT_EQ("P.vbp, line 2: " + raised->Description(), description);
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

// A faulty component file. Unlike in BadProject, the description is the whole expected text and is
// compared for equality.
struct BadComponent {
  const char* name;
  const char* file;
  std::string bytes;
  const char* description;
};

const BadComponent kBadComponents[] = {
    {"Begin without End", "F.frm",
     "VERSION 5.00\r\nBegin VB.Form F \r\n   Caption = \"x\"\r\n   Begin VB.Label L \r\n   End\r\n"
     "Attribute VB_Name = \"F\"\r\nOption Explicit\r\n",
     "F.frm, line 2: Begin without End"},
    {"description cut short", "F.frm", "VERSION 5.00\r\nBegin VB.Form F \r\n   Caption = \"x\"\r\n",
     "F.frm, line 2: Begin without End"},
    {"BeginProperty without EndProperty", "F.frm",
     "VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.Label L \r\n      BeginProperty Font \r\n"
     "         Size = 8\r\n      End\r\nEnd\r\n",
     "F.frm, line 4: BeginProperty without EndProperty"},
    {"EndProperty without BeginProperty", "U.ctl",
     "VERSION 5.00\r\nBegin VB.UserControl U \r\n   EndProperty\r\nEnd\r\n",
     "U.ctl, line 3: EndProperty without BeginProperty"},
    {"class header without END", "C.cls",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nAttribute VB_Name = \"C\"\r\n",
     "C.cls, line 2: Begin without End"},
    {"NUL byte", "M.bas", std::string("Attribute VB_Name = \"M\"\r\nSub A()\r\n\0\r\n", 36),
     "M.bas, line 3: NUL byte: a binary file, not a text file"},
};

TEST(LoadErrors, ComponentFileNamesTheFileAndLine) {
  for (const BadComponent& c : kBadComponents) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / c.file, c.bytes);
    // Module and Class lines carry a name before the file, while UserControl and Form lines give
    // the file alone.
    const std::string key = fs::path(c.file).extension() == ".bas"   ? "Module=M; "
                            : fs::path(c.file).extension() == ".cls" ? "Class=C; "
                            : fs::path(c.file).extension() == ".ctl" ? "UserControl="
                                                                     : "Form=";
    writeFixture(dir / "P.vbp", "Type=Exe\r\n" + key + c.file + "\r\n");
    const auto before = snapshot(dir.path());
    std::string description;
    std::optional<core::RuntimeError> raised;
    // The fault is inside the component, so the text names that file and its line even when the
    // load began at P.vbp. Loading the component directly must give the same text.
    EXPECT_EQ(errorNumber([&] { loadProject(dir / "P.vbp"); }, &description), 321);
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(errorNumber([&] { loadComponentFile(dir / c.file); }, &description, &raised), 321);
    EXPECT_EQ(description, c.description);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->File(), c.file);
    // Rebuilds the full text from its three parts. A missing line number becomes 0, which shows up
    // as a mismatch instead of reading an empty optional.
    EXPECT_EQ(core::placedText(c.file, raised->Line().value_or(0), raised->Description()), c.description);
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

TEST(LoadErrors, MissingProjectOrComponentFile) {
  TempDir dir;
  std::string description;
  // The folder decides the number: here it exists and only the file is absent, while "no/None.vbp"
  // fails at its folder.
  EXPECT_EQ(errorNumber([&] { loadProject(dir / "None.vbp"); }), core::err::kFileNotFound);
  EXPECT_EQ(errorNumber([&] { loadProject(dir / "no/None.vbp"); }), core::err::kPathNotFound);
  EXPECT_EQ(errorNumber([&] { loadComponentFile(dir / "None.bas"); }), core::err::kFileNotFound);
  writeFixture(dir / "notes.txt", "text");
  EXPECT_EQ(errorNumber([&] { loadComponentFile(dir / "notes.txt"); }, &description), 321);
  EXPECT_EQ(description.rfind("notes.txt, line 1: not a component file", 0), 0u) << description;
}

// Folders that cannot be read. Root reads every folder, so the load runs in a
// child process that gives up root first.
TEST(LoadErrors, UnreadableFolderIsPermissionDenied) {
  KELMORA_POSIX_ONLY("a folder without read permission; Windows keeps access in ACLs");
  TempDir dir;
  // The project line says M.bas and the disk has m.bas, so where case counts, the path as written
  // does not open the file and the folder itself has to be searched.
  writeFixture(dir / "P/locked/m.bas", kModule);
  writeFixture(dir / "P/P.vbp", "Type=Exe\r\nModule=M; locked\\M.bas\r\n");
  // The child runs without root and must still get through these two folders to P.vbp; otherwise
  // the error would come from the wrong place.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir / "P", fs::perms::all);
  fs::permissions(dir / "P/locked", fs::perms::none);
  // The child's variables are lost to the parent, so number and text travel through stderr, where
  // the pattern expects number 70. Exit code 2 marks a failure to give up root and fails the test.
  // _Exit skips destructors, so the child does not run the one of the TempDir it shares with the
  // parent.
  EXPECT_EXIT(
      {
        if (!kelmora::testing::giveUpRoot()) std::_Exit(2);
        std::string description;
        const int32_t number = errorNumber([&] { loadProject(dir / "P/P.vbp"); }, &description);
        std::fprintf(stderr, "%d %s\n", number, description.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "70 P.vbp, line 2: Permission denied: .*locked");
}

}  // namespace
}  // namespace kelmora::ide
