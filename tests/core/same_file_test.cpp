// One file under two names, as a write of either would replace it.
#include "platform/core/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// The working folder for the life of the object, as a command line has it.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(SameFile, ComparesTheFilesAWriteWouldReplace) {
  TempDir dir;
  writeFixture(dir / "Old.h", "x");
  writeFixture(dir / "Other.h", "x");
  fs::create_directories(dir / "sub");
  const InFolder here(dir.path());
  struct Case {
    fs::path a, b;
    bool same;
  };
  const Case cases[] = {
      {"X.h", "./X.h", true},  // neither exists yet
      {"T.txt", "sub/../T.txt", true}, {"X.h", dir / "X.h", true},  {"Old.h", "./Old.h", true},
      {"X.h", "Y.h", false},           {"Old.h", "Other.h", false},  // the same bytes are not the same file
      {"sub/X.h", "X.h", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
}

TEST(SameFile, LinksNameTheFileTheyLeadTo) {
  KELMORA_POSIX_ONLY("symbolic links are made by the Linux side of the tests");
  TempDir dir;
  writeFixture(dir / "Old.h", "x");
  fs::create_symlink("Y.h", dir / "Z.cfg");  // leads nowhere yet
  fs::create_symlink("Old.h", dir / "L.h");
  fs::create_hard_link(dir / "Old.h", dir / "H.h");
  const InFolder here(dir.path());
  EXPECT_TRUE(sameFile("Y.h", "Z.cfg"));
  EXPECT_TRUE(sameFile("./Z.cfg", "Y.h"));
  EXPECT_TRUE(sameFile("L.h", "Old.h"));
  EXPECT_TRUE(sameFile("H.h", "Old.h"));
  EXPECT_FALSE(sameFile("Z.cfg", "Old.h"));
}

TEST(SameFile, NamesAreComparedAsTheFileSystemComparesThem) {
#if defined(_WIN32)
  const bool windows = true;
#else
  const bool windows = false;
#endif
  TempDir dir;
  EXPECT_EQ(sameFile(dir / "New.h", dir / "NEW.H"), windows) << "a new file";
}

}  // namespace
}  // namespace kelmora::core
