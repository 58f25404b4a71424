// The writers of the fault matrix on targets that are POSIX matters: FIFOs,
// device nodes, owners, modes, ACLs and extended attributes. The Windows
// writer's own refusals are tested beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/runtime_error.h"
#include "tests/fault_injection/writers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

// ---- What the target is: the writers of the table on files they must not
// replace (refused, left as they are) and files whose links, owner and
// attributes they must keep.

enum class Expect { Refused, Kept };

struct TargetCondition {
  const char* name;
  Expect expect;
  bool unprivileged;    // the writer runs as an unprivileged user
  const char* refusal;  // part of the description of a refusal
  // Makes the faulted file so; returns why the case cannot run here, or "".
  std::function<std::string(const fs::path& file)> setUp;
};

// Everything in the folder, for an unprivileged writer to work in.
void giveAway(const fs::path& folder) {
  const uid_t user = unprivilegedUser();
  const gid_t group = unprivilegedGroup();
  EXPECT_EQ(::chown(folder.c_str(), user, group), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    EXPECT_EQ(::lchown(entry.path().c_str(), user, group), 0) << entry.path();
}

void replaceWithNode(const fs::path& file, mode_t kind) {
  fs::remove(file);
  ASSERT_EQ(::mknod(file.c_str(), kind | 0666, kind == S_IFCHR ? makedev(1, 3) : 0), 0) << file;
}

const TargetCondition kTargetConditions[] = {
    {"ReadOnly", Expect::Refused, true, "Permission denied",
     [](const fs::path& file) {
       ::chmod(file.c_str(), 0444);
       return std::string();
     }},
    {"OtherOwner", Expect::Refused, true, "Permission denied",
     [](const fs::path& file) {
       if (::geteuid() != 0) return std::string("another owner's file needs a root run to set up");
       EXPECT_EQ(::chown(file.c_str(), 0, 0), 0);
       ::chmod(file.c_str(), 0644);
       return std::string();
     }},
    {"Fifo", Expect::Refused, false, "Not a regular file",
     [](const fs::path& file) {
       replaceWithNode(file, S_IFIFO);
       return std::string();
     }},
    {"Device", Expect::Refused, false, "Not a regular file",
     [](const fs::path& file) {
       // A null device node of our own, never one of the machine's.
       fs::remove(file);
       if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
         return std::string("no device node can be made here: ") + std::strerror(errno);
       return std::string();
     }},
    {"HardLink", Expect::Kept, false, "",
     [](const fs::path& file) {
       fs::create_directories(file.parent_path().parent_path() / "links");
       fs::create_hard_link(file, file.parent_path().parent_path() / "links" / file.filename());
       return std::string();
     }},
    {"OwnerModeAclAttributes", Expect::Kept, false, "",
     [](const fs::path& file) {
       if (::geteuid() == 0) {
         EXPECT_EQ(::chown(file.c_str(), 65534, 65534), 0);
       }
       ::chmod(file.c_str(), 0640);
       if (::setxattr(file.c_str(), "user.kelmora", "kept", 4, 0) != 0)
         return std::string("no user attributes here: ") + std::strerror(errno);
       const std::string grant = "setfacl -m u:65534:rw '" + file.string() + "'";
       if (std::system(grant.c_str()) != 0) return std::string("setfacl failed");
       return std::string();
     }},
};

std::ostream& operator<<(std::ostream& os, const TargetCondition& c) { return os << c.name; }

// The regular files of a folder; a pipe or device is never opened.
Files regularContentOf(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = folderFree(slurp(entry.path()), folder);
  return files;
}

std::string metadataOf(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "<missing>";
  char acl[256];
  const ssize_t n = ::getxattr(file.c_str(), "system.posix_acl_access", acl, sizeof acl);
  char mine[16];
  const ssize_t m = ::getxattr(file.c_str(), "user.kelmora", mine, sizeof mine);
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " + std::to_string(st.st_mode) + " " +
         std::to_string(st.st_nlink) + " acl " + (n < 0 ? "-" : std::string(acl, static_cast<size_t>(n))) + " attr " +
         (m < 0 ? "-" : std::string(mine, static_cast<size_t>(m)));
}

// The writer's outcome, across a process boundary when it runs unprivileged.
// A target that is refused already when the writer's objects are loaded
// raises there.
std::string attempt(const Writer& writer, const fs::path& folder) {
  Outcome outcome;
  try {
    outcome = writer.write(folder);
  } catch (const std::exception& e) {
    outcome = {true, 0, core::describe(e)};
  }
  return (outcome.failed ? "failed\n" : "written\n") + outcome.message;
}

using TargetCase = std::tuple<Writer, TargetCondition>;

class TargetMatrix : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetMatrix, RefusedTargetsStayAndKeptOnesKeepTheirMetadata) {
  const auto& [writer, condition] = GetParam();
  const Files after = written(writer);

  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  const fs::path target = folder / writer.faulted;
  if (condition.unprivileged) {
    giveAway(folder);
    fs::permissions(dir.path(), fs::perms::all);
  }
  if (const std::string why = condition.setUp(target); !why.empty()) GTEST_SKIP() << why;
  const std::string before = metadataOf(target);

  std::string result;
  if (condition.unprivileged) {
    const ChildResult child = runUnprivileged([&, &w = writer] { return attempt(w, folder); });
    if (!child.text) GTEST_SKIP() << child.skipped;
    result = *child.text;
  } else {
    result = attempt(writer, folder);
  }

  const Files now = regularContentOf(folder);
  if (condition.expect == Expect::Kept) {
    ASSERT_TRUE(result.starts_with("written\n")) << result;
    EXPECT_EQ(now, after);
    EXPECT_EQ(metadataOf(target), before);
    if (std::string(condition.name) == "HardLink") {
      EXPECT_EQ(slurp(dir / "links" / writer.faulted), after.at(writer.faulted));
    }
    return;
  }
  ASSERT_TRUE(result.starts_with("failed\n")) << "a refused target was reported as written";
  if (writer.surface != Surface::FalseOnly) {
    EXPECT_NE(result.find(condition.refusal), std::string::npos) << result;
  }
  EXPECT_EQ(metadataOf(target), before);
  if (now.contains(writer.faulted)) {
    EXPECT_EQ(now.at(writer.faulted), writer.before.at(writer.faulted));
  }
  // Every other file is whole: as it was, or as the writer writes it.
  for (const auto& [name, bytes] : now) {
    if (name == writer.faulted) continue;
    const bool whole = (writer.before.contains(name) && writer.before.at(name) == bytes) ||
                       (after.contains(name) && after.at(name) == bytes);
    EXPECT_TRUE(whole) << name << " is neither as it was nor as written";
  }
}

// The writers called directly whose target exists before (a window's road
// must know beforehand how its write fails).
std::vector<Writer> writersOfExistingTargets() {
  std::vector<Writer> writers;
  for (const Writer& writer : kelmora::testing::writers())
    if (writer.write && writer.before.contains(writer.faulted)) writers.push_back(writer);
  return writers;
}

INSTANTIATE_TEST_SUITE_P(Writers, TargetMatrix,
                         ::testing::Combine(::testing::ValuesIn(writersOfExistingTargets()),
                                            ::testing::ValuesIn(kTargetConditions)),
                         [](const ::testing::TestParamInfo<TargetCase>& c) {
                           return std::string(std::get<0>(c.param).name) + "_" + std::get<1>(c.param).name;
                         });

}  // namespace
}  // namespace kelmora::testing
