// The writer's rules that only POSIX systems have: FIFOs and device nodes,
// owners and modes, ACLs and extended attributes, hard links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/support/platform_files.h"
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
    fs::create_symlink("null.bas", dir / "to-null.bas");
    targets.push_back(dir / "null.bas");
    targets.push_back(dir / "to-null.bas");
  }
  for (const fs::path& target : targets) {
    const struct stat before = statOf(target);
    EXPECT_EQ(writeError(target, "x"), "75 Not a regular file: " + fs::canonical(target).string()) << target;
    EXPECT_EQ(statOf(target).st_mode, before.st_mode) << target;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), static_cast<std::ptrdiff_t>(targets.size()));
}

TEST(FileIo, RefusesWhatTheUserMayNotWrite) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);  // the folder itself does not stop anyone
  writeFixture(dir / "readonly.bas", "read-only");
  writeFixture(dir / "others.bas", "someone else's");
  ASSERT_EQ(::chown((dir / "readonly.bas").c_str(), kelmora::testing::unprivilegedUser(),
                    kelmora::testing::unprivilegedGroup()),
            0);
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

// A change that reaches the file between the last check and the moment it
// is replaced is not lost: it is in FILE.kelmora-conflict.
TEST(FileIo, AChangeThatArrivesAsTheFileIsReplacedIsKeptBesideIt) {
  TempDir dir;
  writeFixture(dir / "x.bas", "as read\r\n");
  kelmora::testing::markKeptAttributes(dir / "x.bas");
  ScopedWriteFault appender([&](WriteStep step, const fs::path&) {
    if (step == WriteStep::Replace) {
      std::ofstream out(dir / "x.bas", std::ios::binary | std::ios::app);
      out << "appended\r\n";
    }
    return 0;
  });
  try {
    writeFileAtomically(dir / "x.bas", "formatted\r\n", std::string_view("as read\r\n"));
    ADD_FAILURE() << "the late change went unnoticed";
  } catch (const FileConflictError& e) {
    EXPECT_EQ(e.Number(), err::kPathFileAccess);
    EXPECT_EQ(e.conflict(), dir / "x.bas.kelmora-conflict");
    EXPECT_EQ(e.Description(), "Changed by another program while it was written: " + (dir / "x.bas").string() +
                                   "; the other change is in " + (dir / "x.bas.kelmora-conflict").string());
  }
  EXPECT_EQ(slurp(dir / "x.bas"), "formatted\r\n");
  EXPECT_EQ(slurp(dir / "x.bas.kelmora-conflict"), "as read\r\nappended\r\n");
  EXPECT_TRUE(kelmora::testing::hasKeptAttributes(dir / "x.bas.kelmora-conflict"))
      << "it may be private as the file was";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// Who could have made a symbolic link on the way decides whether it is
// followed: the user, root, or no one else (its folder is the user's or
// root's and no one else may write it).
TEST(FileIo, FollowsOnlyLinksNoOtherUserCouldHaveMade) {
  const uid_t me = ::geteuid();
  const uid_t other = kelmora::testing::unprivilegedUser();
  struct Case {
    const char* name;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"mine in my folder", me, 0755, me, true},
      {"another's in my folder", other, 0755, other, false},
      {"another's in a folder of mine only I write", me, 0755, other, true},
      {"another's in a folder of mine others may write", me, 0777, other, false},
      {"another's in a folder like /tmp", 0, 01777, other, false},
      {"mine in another's folder", other, 0755, me, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.folderOwner != me || c.linkOwner != me) && (me != 0 || other == me)) {
      std::cout << "  skipped (other owners need a root run): " << c.name << "\n";
      continue;
    }
    TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "holder");
    fs::create_symlink(dir / "real", dir / "holder" / "via");
    ASSERT_EQ(::lchown((dir / "holder" / "via").c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown((dir / "holder").c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod((dir / "holder").c_str(), c.folderMode), 0);
    // Through a link to a folder, and a link to the file itself.
    fs::create_symlink(dir / "real" / "linked.bas", dir / "holder" / "file.bas");
    ASSERT_EQ(::lchown((dir / "holder" / "file.bas").c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    for (const fs::path& path : {dir / "holder" / "via" / "x.bas", dir / "holder" / "file.bas"}) {
      const std::string error = writeError(path, "text");
      if (c.followed) {
        EXPECT_EQ(error, "") << path;
      } else {
        EXPECT_TRUE(error.starts_with("70 Permission denied: ")) << error;
        EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
      }
    }
    const std::ptrdiff_t written = c.followed ? 2 : 0;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), written);
  }
}

// Another program appending a line to the file now and then, by its name,
// while the file is formatted in place again and again: a line that reached
// the file before the write returned is in the new file (it was read), or
// the write was refused (it came before the last check), or it is in the
// conflict file. One that came later may have gone to the replaced file,
// as with any program that holds a file open while it is replaced. Bounded
// in time.
class Appender {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Appender(fs::path file) : file_(std::move(file)), thread_([this] { run(); }) {}
  ~Appender() {
    done_ = true;
    thread_.join();
  }
  // Runs `look` while no line is being appended; answers the lines so far.
  size_t between(const std::function<void()>& look) {
    const std::lock_guard lock(mutex_);
    look();
    return reached_.size();
  }
  // When line `n` had reached the file.
  Clock::time_point reached(size_t n) {
    const std::lock_guard lock(mutex_);
    return reached_.at(n);
  }

 private:
  void run() {
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pause{0, 1000};  // a round takes a few hundred microseconds
    while (!done_) {
      {
        const std::lock_guard lock(mutex_);
        const std::string line = "line " + std::to_string(reached_.size()) + "\n";
        const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND);
        if (fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
          reached_.push_back(Clock::now());
        if (fd >= 0) ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    }
  }

  fs::path file_;
  std::mutex mutex_;
  std::vector<Clock::time_point> reached_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(FileIo, AppendsWhileTheFileIsWrittenAreNeverLost) {
  TempDir dir;
  const fs::path file = dir / "M.bas";
  const fs::path conflict = dir / "M.bas.kelmora-conflict";
  Appender appender(file);
  int refused = 0, conflicts = 0, written = 0;
  // Two seconds of rounds, and on a machine so busy that an append comes
  // between the read and the write of every round, more until a write got
  // through too: both ways must be seen. Bounded all the same.
  const auto start = Appender::Clock::now();
  const auto enough = [&] {
    const auto now = Appender::Clock::now();
    if (now - start >= std::chrono::seconds(30)) return true;
    return now - start >= std::chrono::seconds(2) && written > 0 && refused > 0;
  };
  while (!enough()) {
    const size_t from = appender.between([&] {
      writeFixture(file, "base\n");
      fs::remove(conflict);
    });
    const FileSnapshot read = readFileSnapshot(file);
    bool replaced = true;
    try {
      writeFileAtomically(file, read.bytes + "formatted\n", read);
      ++written;
    } catch (const FileChangedError&) {
      ++refused;
      replaced = false;
    } catch (const FileConflictError&) {
      ++conflicts;
    }
    const Appender::Clock::time_point returned = Appender::Clock::now();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::string kept;
    const size_t to = appender.between([&] { kept = slurp(file) + (fs::exists(conflict) ? slurp(conflict) : ""); });
    bool lost = false;
    for (size_t n = from; n < to && !lost; ++n) {
      if (kept.find("line " + std::to_string(n) + "\n") != std::string::npos) continue;
      lost = !replaced || appender.reached(n) < returned;
      EXPECT_FALSE(lost) << "line " << n << " lost; kept: " << kept;
    }
    if (lost) break;
  }
  std::cout << "  " << written << " written, " << refused << " refused, " << conflicts << " conflicts\n";
  EXPECT_GT(written, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kelmora::core
