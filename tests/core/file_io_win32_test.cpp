// What Windows does differently from Linux when the system writes a file.

#include <windows.h>
#include <gtest/gtest.h>

#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

int32_t writeError(const std::filesystem::path& path, std::string* description = nullptr) {
  try {
    writeFileAtomically(path, "new");
  } catch (const RuntimeError& e) {
    if (description) *description = e.Description();
    return e.Number();
  }
  return 0;
}

TEST(FileIoWindows, AReadOnlyFileIsRefusedAndKept) {
  TempDir dir;
  writeFixture(dir / "x.bas", "old");
  ASSERT_TRUE(::SetFileAttributesW((dir / "x.bas").c_str(), FILE_ATTRIBUTE_READONLY));
  std::string description;
  EXPECT_EQ(writeError(dir / "x.bas", &description), err::kPermissionDenied);
  EXPECT_EQ(description, "Permission denied: " + (dir / "x.bas").string());
  EXPECT_EQ(slurp(dir / "x.bas"), "old");
  ::SetFileAttributesW((dir / "x.bas").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A program holding the file open without sharing (as editors lock a file):
// the sharing check belongs to the handle, so this process's own handle
// stands for the other program's.
TEST(FileIoWindows, AFileLockedByAnotherProgramIsPermissionDenied) {
  TempDir dir;
  writeFixture(dir / "x.bas", "old");
  const HANDLE lock = ::CreateFileW((dir / "x.bas").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(writeError(dir / "x.bas"), err::kPermissionDenied);
  EXPECT_THROW(readFileBytes(dir / "x.bas"), RuntimeError);
  ::CloseHandle(lock);
  EXPECT_EQ(slurp(dir / "x.bas"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "the temporary file was left behind";
  EXPECT_EQ(writeError(dir / "x.bas"), 0);
  EXPECT_EQ(slurp(dir / "x.bas"), "new");
}

// Windows replaces no file that is open: a program that opens it (as an
// editor does, without sharing its deletion) after the last check makes the
// write fail, and its text stays.
TEST(FileIoWindows, AFileOpenedAsItIsReplacedIsRefusedAndKept) {
  TempDir dir;
  writeFixture(dir / "x.bas", "as read");
  HANDLE editor = INVALID_HANDLE_VALUE;
  ScopedWriteFault opener([&](WriteStep step, const std::filesystem::path&) {
    if (step == WriteStep::Replace)
      editor = ::CreateFileW((dir / "x.bas").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    return 0;
  });
  try {
    writeFileAtomically(dir / "x.bas", "formatted", std::string_view("as read"));
    ADD_FAILURE() << "replaced a file another program holds";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), err::kPermissionDenied) << e.Description();
  }
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  ::CloseHandle(editor);
  EXPECT_EQ(slurp(dir / "x.bas"), "as read");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileIoWindows, AnsiPathsAndDrivePathsReachTheSameFile) {
  TempDir dir;
  // "Módulo.bas" as the system holds it: code page 1252 bytes.
  const std::string ansi = dir.path().string() +
                           "\\M\xF3"
                           "dulo.bas";
  writeFileAtomically(ansi, "bytes");
  EXPECT_EQ(slurp(dir.path() / L"M\u00F3dulo.bas"), "bytes");
  EXPECT_EQ(readFileBytes(ansi), "bytes");
  ASSERT_EQ(dir.path().string()[1], ':') << "a drive path";
  EXPECT_THROW(readFileBytes(std::string("Q:\\no-such-drive\\x.bas")), RuntimeError);
}

TEST(FileIoWindows, DevicesAreNoRegularFiles) {
  TempDir dir;
  for (const char* name : {"NUL", "CON", "nul.bas", "COM1.txt"}) {
    SCOPED_TRACE(name);
    try {
      readFileBytes(dir / name);
      ADD_FAILURE() << "read a device";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), err::kPathFileAccess) << e.Description();
    }
  }
}

}  // namespace
}  // namespace kelmora::core
