// Another user who may rename the folders on the way to the files swaps
// them with symbolic links to a folder of root's, again and again, while
// root runs `kelmora format -i` and `kelmora index` there: root's own files
// never change and no file appears among them. Only a root run can have
// another user; bounded in time.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFlat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n";

void giveTo(const fs::path& path, uid_t user, gid_t group) {
  ASSERT_EQ(::lchown(path.c_str(), user, group), 0) << path;
}

// The other user, in a child process: swaps each pair of names until the deadline.
pid_t swapUntil(const TempDir& dir, const std::vector<std::pair<fs::path, fs::path>>& pairs,
                std::chrono::steady_clock::time_point deadline) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup()) != 0 || ::setuid(unprivilegedUser()) != 0)
    ::_exit(3);
  while (std::chrono::steady_clock::now() < deadline)
    for (const auto& [a, b] : pairs)
      ::renameat2(AT_FDCWD, (dir / a.string()).c_str(), AT_FDCWD, (dir / b.string()).c_str(), RENAME_EXCHANGE);
  ::_exit(0);
}

struct stat statOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(WriteRace, AFolderSwappedWithALinkNeverSendsTheWriteElsewhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user who may rename the folders needs a root run to set up";
  const uid_t other = unprivilegedUser();
  const gid_t group = unprivilegedGroup();
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // Root's own folders, which the other user's links lead to.
  writeFixture(dir / "victim" / "M.bas", kFlat);
  fs::create_directories(dir / "victim2");
  const struct stat victim = statOf(dir / "victim" / "M.bas");
  // The other user's project folder: sub/ with the module, out/ for the index.
  writeFixture(dir / "proj" / "sub" / "M.bas", kFlat);
  fs::create_directories(dir / "proj" / "out");
  fs::create_symlink("../victim", dir / "proj" / "link");
  fs::create_symlink("../victim2", dir / "proj" / "outlink");
  for (const char* name : {"proj", "proj/sub", "proj/sub/M.bas", "proj/out", "proj/link", "proj/outlink"})
    giveTo(dir / name, other, group);
  indexer::testing::writeFixtureProject(dir / "idx");
  // The real folders, held so that the files can be put back whichever name they have now.
  const int sub = ::open((dir / "proj" / "sub").c_str(), O_PATH | O_DIRECTORY);
  const int out = ::open((dir / "proj" / "out").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(sub, 0);
  ASSERT_GE(out, 0);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  const pid_t attacker = swapUntil(dir, {{"proj/sub", "proj/link"}, {"proj/out", "proj/outlink"}}, deadline);
  int runs = 0, formatted = 0, indexed = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const int module = ::openat(sub, "M.bas", O_WRONLY | O_TRUNC);
    ASSERT_GE(module, 0);
    ASSERT_EQ(::write(module, kFlat.data(), kFlat.size()), static_cast<ssize_t>(kFlat.size()));
    ::close(module);
    runKelmora(dir, {"format", "-i", "proj/sub/M.bas"});
    const int back = ::openat(sub, "M.bas", O_RDONLY);
    std::string now(kFormatted.size() + 1, '\0');
    now.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(back, now.data(), now.size()))));
    ::close(back);
    formatted += now == kFormatted;

    const KelmoraRun index =
        runKelmora(dir, {"index", "idx/IdxDemo.vbp", "--header", "proj/out/H.h", "--config", "proj/out/C.hcnf"});
    if (index.exitCode == 0) {
      ++indexed;
      ::unlinkat(out, "H.h", 0);
      ::unlinkat(out, "C.hcnf", 0);
    }
    ++runs;
    const struct stat now_victim = statOf(dir / "victim" / "M.bas");
    ASSERT_EQ(slurp(dir / "victim" / "M.bas"), kFlat) << "root's file was written, run " << runs;
    ASSERT_EQ(now_victim.st_ino, victim.st_ino) << "root's file was replaced, run " << runs;
    ASSERT_EQ(filesOf(dir / "victim").size(), 1u) << "a file appeared in root's folder, run " << runs;
    ASSERT_EQ(filesOf(dir / "victim2").size(), 0u) << "a file appeared in root's folder, run " << runs << "\n"
                                                   << index.err;
  }
  int status = 0;
  ::waitpid(attacker, &status, 0);
  ::close(sub);
  ::close(out);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not swap the folders";
  std::cout << "  " << runs << " runs: " << formatted << " formatted, " << indexed << " indexed\n";
  EXPECT_GT(formatted, 0) << "no run got to write at all";
  EXPECT_GT(indexed, 0) << "no run got to write at all";
}

}  // namespace
}  // namespace kelmora::testing
