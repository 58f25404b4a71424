#include "platform/core/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace kelmora::core {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
namespace fs = std::filesystem;

struct stat statOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

std::string attribute(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "<none>" : std::string(value, static_cast<size_t>(n));
}

// The error a write gives, "" when it succeeds.
std::string writeError(const fs::path& path, std::string_view bytes) {
  try {
    writeFileAtomically(path, bytes);
    return "";
  } catch (const RuntimeError& e) {
    return std::to_string(e.Number()) + " " + e.Description();
  }
}

TEST(FileIo, WritesAndReadsBytesExactly) {
  TempDir dir;
  const std::string bytes("a\r\nb\0c\xff", 7);
  writeFileAtomically(dir / "x.bas", bytes);
  EXPECT_EQ(readFileBytes(dir / "x.bas"), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";
}

TEST(FileIo, KeepsThePermissionBitsOfTheTarget) {
  TempDir dir;
  writeFixture(dir / "x.bas", "old");
  ::chmod((dir / "x.bas").c_str(), 0640);
  writeFileAtomically(dir / "x.bas", "new");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "x.bas").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileIo, WritesThroughASymbolicLink) {
  TempDir dir;
  writeFixture(dir / "shared" / "x.bas", "old");
  std::filesystem::create_symlink("shared/x.bas", dir / "link.bas");
  writeFileAtomically(dir / "link.bas", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bas")) << "the link was replaced by a file";
  EXPECT_EQ(slurp(dir / "shared" / "x.bas"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shared"), {}), 1);
}

TEST(FileIo, AFailureAtAnyStepLeavesThePreviousFile) {
  const WriteStep steps[] = {WriteStep::CreateTemp, WriteStep::Write, WriteStep::Flush,
                             WriteStep::Rename};
  const int errors[] = {ENOSPC, EACCES, EIO};
  for (const WriteStep step : steps) {
    for (const int error : errors) {
      TempDir dir;
      writeFixture(dir / "x.bas", "previous");
      ScopedWriteFault fault([&](WriteStep s, const std::filesystem::path&) {
        return s == step ? error : 0;
      });
      EXPECT_THROW(writeFileAtomically(dir / "x.bas", "replacement"), RuntimeError);
      EXPECT_EQ(slurp(dir / "x.bas"), "previous");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
  }
}

TEST(FileIo, ReportsTheFailureWithNumberAndPath) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.bas").c_str(), 0644), 0);
  struct Case {
    std::filesystem::path path;
    int32_t number;
  };
  const Case cases[] = {
      {dir / "missing.bas", err::kFileNotFound},
      {dir / "no-folder" / "x.bas", err::kPathNotFound},
      {dir.path(), err::kPathFileAccess},
      {dir / "pipe.bas", err::kPathFileAccess},  // would wait for a writer for ever
      {"/dev/zero", err::kPathFileAccess},       // would never end
  };
  for (const auto& c : cases) {
    try {
      readFileBytes(c.path);
      ADD_FAILURE() << c.path;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.path;
      EXPECT_NE(e.Description().find(c.path.string()), std::string::npos);
    }
  }
  try {
    writeFileAtomically(dir / "no-folder" / "x.bas", "x");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), err::kPathNotFound);
  }
}

TEST(FileIo, RefusesATargetThatIsNotARegularFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.bas").c_str(), 0644), 0);
  fs::create_symlink("pipe.bas", dir / "to-pipe.bas");
  fs::create_directory(dir / "folder.bas");
  std::vector<fs::path> targets = {dir / "pipe.bas", dir / "to-pipe.bas", dir / "folder.bas"};
  // A device node of our own (the null device), never one of the machine's.
  if (::mknod((dir / "null.bas").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    fs::create_symlink("null.bas", dir / "to-null.bas");
    targets.push_back(dir / "null.bas");
    targets.push_back(dir / "to-null.bas");
  }
  for (const fs::path& target : targets) {
    const struct stat before = statOf(target);
    EXPECT_EQ(writeError(target, "x"), "75 Not a regular file: " + fs::canonical(target).string())
        << target;
    EXPECT_EQ(statOf(target).st_mode, before.st_mode) << target;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}),
            static_cast<std::ptrdiff_t>(targets.size()));
}

TEST(FileIo, RefusesWhatTheUserMayNotWrite) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);  // the folder itself does not stop anyone
  writeFixture(dir / "readonly.bas", "read-only");
  writeFixture(dir / "others.bas", "someone else's");
  ASSERT_EQ(::chown((dir / "readonly.bas").c_str(), kelmora::testing::unprivilegedUser(),
                    kelmora::testing::unprivilegedGroup()), 0);
  ::chmod((dir / "readonly.bas").c_str(), 0444);
  // Only a root run can give the other file another owner; it stays root's.
  const bool rootRun = ::geteuid() == 0;
  ::chmod((dir / "others.bas").c_str(), 0644);
  const kelmora::testing::ChildResult result = kelmora::testing::runUnprivileged([&] {
    std::string errors = writeError(dir / "readonly.bas", "new");
    if (rootRun) errors += "\n" + writeError(dir / "others.bas", "new");
    return errors;
  });
  if (!result.text) GTEST_SKIP() << result.skipped;
  std::string expected = "70 Permission denied: " + (dir / "readonly.bas").string();
  if (rootRun) expected += "\n70 Permission denied: " + (dir / "others.bas").string();
  EXPECT_EQ(*result.text, expected);
  EXPECT_EQ(slurp(dir / "readonly.bas"), "read-only");
  EXPECT_EQ(slurp(dir / "others.bas"), "someone else's");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}

TEST(FileIo, KeepsOwnerGroupModeAclAndExtendedAttributes) {
  TempDir dir;
  const fs::path file = dir / "x.bas";
  writeFixture(file, "old");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  ::chmod(file.c_str(), 0640);
  if (::setxattr(file.c_str(), "user.kelmora", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the file system of " << dir.path() << " has no user attributes";
  const std::string grant = "setfacl -m u:65534:rw '" + file.string() + "'";
  ASSERT_EQ(std::system(grant.c_str()), 0);
  const struct stat before = statOf(file);
  const std::string acl = attribute(file, "system.posix_acl_access");
  ASSERT_NE(acl, "<none>");

  writeFileAtomically(file, "new");
  EXPECT_EQ(slurp(file), "new");
  const struct stat after = statOf(file);
  EXPECT_NE(after.st_ino, before.st_ino) << "a file of one link is replaced, not rewritten";
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(attribute(file, "system.posix_acl_access"), acl);
  EXPECT_EQ(attribute(file, "user.kelmora"), "kept");
}

TEST(FileIo, WritesAFileWithHardLinksInPlace) {
  TempDir dir;
  writeFixture(dir / "a" / "x.bas", "old");
  fs::create_directory(dir / "b");
  fs::create_hard_link(dir / "a" / "x.bas", dir / "b" / "x.bas");
  const ino_t inode = statOf(dir / "a" / "x.bas").st_ino;
  writeFileAtomically(dir / "a" / "x.bas", "a longer new text");
  EXPECT_EQ(slurp(dir / "b" / "x.bas"), "a longer new text");
  EXPECT_EQ(statOf(dir / "a" / "x.bas").st_ino, inode);
  EXPECT_EQ(statOf(dir / "a" / "x.bas").st_nlink, 2u);
  writeFileAtomically(dir / "b" / "x.bas", "short");
  EXPECT_EQ(slurp(dir / "a" / "x.bas"), "short") << "a shorter text leaves no tail";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a"), {}), 1);
}

TEST(FileIo, RefusesATargetChangedSinceItWasRead) {
  for (const bool linked : {false, true}) {
    TempDir dir;
    writeFixture(dir / "x.bas", "as read");
    if (linked) fs::create_hard_link(dir / "x.bas", dir / "y.bas");
    ScopedWriteFault editor([&](WriteStep step, const fs::path&) {
      if (step == WriteStep::Rename) writeFixture(dir / "x.bas", "an editor's text");
      return 0;
    });
    EXPECT_THROW(writeFileAtomically(dir / "x.bas", "formatted", std::string_view("as read")),
                 FileChangedError);
    EXPECT_EQ(slurp(dir / "x.bas"), "an editor's text");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), linked ? 2 : 1);
  }
  TempDir dir;
  writeFixture(dir / "x.bas", "as read");
  writeFileAtomically(dir / "x.bas", "formatted", std::string_view("as read"));
  EXPECT_EQ(slurp(dir / "x.bas"), "formatted");
}

TEST(FileIo, WritesAFileWhoseNameIsNearTheLimit) {
  TempDir dir;
  const fs::path file = dir / (std::string(246, 'n') + ".bas");
  writeFixture(file, "old");
  writeFileAtomically(file, "new");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace kelmora::core
