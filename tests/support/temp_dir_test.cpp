// The scratch folder every test works in: removing it never reaches beyond it.
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

// The mode bits of a file itself (not of a link's target).
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A scratch folder that links to files of another one, among entries whose
// permissions a test took away, is removed whole; the files it linked to
// keep their modes and their content.
TEST(TempDir, RemovingItLeavesTheTargetsOfItsLinksAsTheyWere) {
  TempDir outside;
  struct Target {
    const char* name;
    mode_t mode;
    bool folder;
  };
  // Each without some owner bit, which the cleanup adds to its own entries.
  const Target targets[] = {
      {"read-only.txt", 0444, false},
      {"no-access.txt", 0000, false},
      {"shared.txt", 0646, false},
      {"locked-folder", 0500, true},
  };
  for (const Target& t : targets) {
    if (t.folder) {
      fs::create_directory(outside / t.name);
      writeFixture(outside / t.name / "inner.txt", "kept");
    } else {
      writeFixture(outside / t.name, "kept");
    }
  }
  fs::path removed;
  {
    TempDir dir;
    removed = dir.path();
    fs::create_directory(dir / "sub");
    for (const Target& t : targets) {
      fs::create_symlink(outside / t.name, dir / t.name);  // absolute
      fs::create_symlink(fs::relative(outside / t.name, dir / "sub"), dir / "sub" / t.name);
    }
    // An entry of its own without permissions: the cleanup still removes it.
    writeFixture(dir / "sub/locked/file.txt", "x");
    ::chmod((dir / "sub/locked").c_str(), 0);
    ::chmod(dir.path().c_str(), 0500);
    for (const Target& t : targets) ::chmod((outside / t.name).c_str(), t.mode);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(removed))) << removed;
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(modeOf(outside / t.name), t.mode);
    ::chmod((outside / t.name).c_str(), 0700);
    EXPECT_EQ(slurp(t.folder ? outside / t.name / "inner.txt" : outside / t.name), "kept");
  }
}

}  // namespace
}  // namespace kelmora::testing
