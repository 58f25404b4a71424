// Paths longer than MAX_PATH: every file call of the Windows build takes
// them, relative or absolute, in either separator.

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/file_names.h"
#include "platform/core/folder_listing.h"
#include "tests/support/deep_folder_win32.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::DeepFolder;
using kelmora::testing::TempDir;

// MAX_PATH is 260 with its terminating null, so this lies 40 above it. The first test asserts that
// the file path built from it is really past 260.
constexpr size_t kPastMaxPath = 300;

// The same file, spelt as a user may: absolute, with "/", with "..".
std::vector<fs::path> spellings(const DeepFolder& deep, const std::wstring& name) {
  const fs::path last = deep.path().filename();
  return {deep.path() / name, fs::path(deep.path().generic_wstring() + L"/" + name),
          deep.path() / L".." / last / L"." / name};
}

TEST(LongPathWindows, FilesAreWrittenReadAndReplacedThere) {
  TempDir dir;
  const DeepFolder deep(dir.path(), kPastMaxPath);
  ASSERT_GT((deep.path() / L"M.bas").native().size(), 260u);
  for (const fs::path& path : spellings(deep, L"M.bas")) {
    SCOPED_TRACE(path.string());
    // From the second spelling on, the file already holds "second". No expected text is given
    // here, so the write replaces whatever is there, while the next write requires "first".
    writeFileAtomically(path, "first");
    EXPECT_EQ(deep.read(deep.path() / L"M.bas"), "first");
    writeFileAtomically(path, "second", std::string_view("first"));
    EXPECT_EQ(readFileBytes(path), "second");
  }
  std::error_code ec;
  // Three spellings were written but they name one file, so exactly one entry may remain.
  const std::vector<ListedEntry> entries = listFolder(deep.path(), ec);
  ASSERT_FALSE(ec) << ec.message();
  ASSERT_EQ(entries.size(), 1u) << "a temporary file was left behind";
  EXPECT_EQ(entries[0].path, deep.path() / L"M.bas");
}

TEST(LongPathWindows, FoldersAreListedAndLookedAtThere) {
  TempDir dir;
  const DeepFolder deep(dir.path(), kPastMaxPath);
  deep.write(deep.path() / L"m.bas", "x");
  // The prefix lifts the MAX_PATH limit for this direct system call, which does not go through the
  // code under test.
  ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + (deep.path() / L"sub").native()).c_str(), nullptr));
  std::error_code ec;
  std::vector<ListedEntry> entries = listFolder(deep.path(), ec);
  ASSERT_FALSE(ec) << ec.message();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, deep.path() / L"m.bas");
  EXPECT_EQ(entries[0].kind, EntryKind::File);
  EXPECT_EQ(entries[1].path, deep.path() / L"sub");
  EXPECT_EQ(entries[1].kind, EntryKind::Folder);
  for (const fs::path& path : spellings(deep, L"m.bas")) {
    EXPECT_EQ(entryKind(path, ec), EntryKind::File) << path.string();
    EXPECT_FALSE(ec) << ec.message();
  }
  EXPECT_EQ(entryKind(deep.path() / L"sub", ec), EntryKind::Folder);
  EXPECT_EQ(entryKind(deep.path() / L"none.bas", ec), EntryKind::Missing);
  EXPECT_FALSE(ec) << ec.message();
  // The file was made as "m.bas"; asked for in capitals, it comes back in the spelling the folder
  // stores.
  EXPECT_EQ(withStoredName(deep.path() / L"M.BAS"), deep.path() / L"m.bas");
}

}  // namespace
}  // namespace kelmora::core
