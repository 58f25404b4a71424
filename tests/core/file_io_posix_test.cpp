// The writer's rules that only POSIX systems have: FIFOs and device nodes,
// owners and modes, ACLs and extended attributes, hard links.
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

// Uses lstat, so for a symbolic link it describes the link itself and not the file behind it.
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
  // Number and description are joined into one text, so a single comparison covers both.
  try {
    writeFileAtomically(path, bytes);
    return "";
  } catch (const RuntimeError& e) {
    return std::to_string(e.Number()) + " " + e.Description();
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
    // Runs only where the node could be created, which takes privileges; otherwise the device
    // cases are left out of the list.
    fs::create_symlink("null.bas", dir / "to-null.bas");
    targets.push_back(dir / "null.bas");
    targets.push_back(dir / "to-null.bas");
  }
  for (const fs::path& target : targets) {
    const struct stat before = statOf(target);
    // The message names the file behind a link, which is why the expected path is resolved: for
    // to-pipe.bas it ends in pipe.bas.
    EXPECT_EQ(writeError(target, "x"), "75 Not a regular file: " + fs::canonical(target).string())
        << target;
    EXPECT_EQ(statOf(target).st_mode, before.st_mode) << target;
  }
  // The folder holds just the planted entries, so a refused write leaves no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}),
            static_cast<std::ptrdiff_t>(targets.size()));
}

TEST(FileIo, RefusesWhatTheUserMayNotWrite) {
  TempDir dir;
  // Replacing a file by rename needs write permission on the folder only. With the folder open to
  // everyone, a refusal can come only from the writer's look at the file itself.
  fs::permissions(dir.path(), fs::perms::all);  // the folder itself does not stop anyone
  writeFixture(dir / "readonly.bas", "read-only");
  writeFixture(dir / "others.bas", "someone else's");
  // Makes the read-only file belong to the user who will try to write it, so ownership alone must
  // not be enough.
  ASSERT_EQ(::chown((dir / "readonly.bas").c_str(), kelmora::testing::unprivilegedUser(),
                    kelmora::testing::unprivilegedGroup()), 0);
  ::chmod((dir / "readonly.bas").c_str(), 0444);
  // Only a root run can give the other file another owner; it stays root's.
  const bool rootRun = ::geteuid() == 0;
  ::chmod((dir / "others.bas").c_str(), 0644);
  // Root is not held back by file modes, so the attempts run in a child without privileges, which
  // hands its errors back as text.
  const kelmora::testing::ChildResult result = kelmora::testing::runUnprivileged([&] {
    std::string errors = writeError(dir / "readonly.bas", "new");
    // In an ordinary run this file belongs to the same user, who may write it, so the case makes
    // sense only when root planted it.
    if (rootRun) errors += "\n" + writeError(dir / "others.bas", "new");
    return errors;
  });
  if (!result.text) GTEST_SKIP() << result.skipped;
  std::string expected = "70 Permission denied: " + (dir / "readonly.bas").string();
  if (rootRun) expected += "\n70 Permission denied: " + (dir / "others.bas").string();
  EXPECT_EQ(*result.text, expected);
  EXPECT_EQ(slurp(dir / "readonly.bas"), "read-only");
  EXPECT_EQ(slurp(dir / "others.bas"), "someone else's");
  // Just the two planted files are left, with no temporary file beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}

TEST(FileIo, KeepsOwnerGroupModeAclAndExtendedAttributes) {
  TempDir dir;
  const fs::path file = dir / "x.bas";
  writeFixture(file, "old");
  if (::geteuid() == 0) {
    // Only root can give a file away, so an ordinary run keeps its own owner and checks that one.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  ::chmod(file.c_str(), 0640);
  if (::setxattr(file.c_str(), "user.kelmora", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the file system of " << dir.path() << " has no user attributes";
  const std::string grant = "setfacl -m u:65534:rw '" + file.string() + "'";
  ASSERT_EQ(std::system(grant.c_str()), 0);
  // Taken after the ACL is set, because the grant also changes the mode: the mask becomes rw, and
  // the group bits go from 0640 to 0660.
  const struct stat before = statOf(file);
  const std::string acl = attribute(file, "system.posix_acl_access");
  // Without this check, a missing ACL before and after would compare equal and prove nothing.
  ASSERT_NE(acl, "<none>");

  writeFileAtomically(file, "new");
  EXPECT_EQ(slurp(file), "new");
  const struct stat after = statOf(file);
  // A new inode means a new file took the name, so owner, mode, ACL and attributes are kept only
  // if the writer copies them over.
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
  // Both names lead to this inode. Putting a new file under one name would leave the old text
  // under the other, so the number must stay the same.
  const ino_t inode = statOf(dir / "a" / "x.bas").st_ino;
  writeFileAtomically(dir / "a" / "x.bas", "a longer new text");
  EXPECT_EQ(slurp(dir / "b" / "x.bas"), "a longer new text");
  EXPECT_EQ(statOf(dir / "a" / "x.bas").st_ino, inode);
  EXPECT_EQ(statOf(dir / "a" / "x.bas").st_nlink, 2u);
  // Writes through the second name, with less text than before, so the file also has to be cut to
  // its new length.
  writeFileAtomically(dir / "b" / "x.bas", "short");
  EXPECT_EQ(slurp(dir / "a" / "x.bas"), "short") << "a shorter text leaves no tail";
  // Writing in place leaves no second file in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a"), {}), 1);
}

}  // namespace
}  // namespace kelmora::core
