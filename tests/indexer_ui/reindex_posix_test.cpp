// kelmora index on files the user may not write, where owners and modes bind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::runKelmora;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;
using namespace kelmora::indexer::testing;

// A header the user made read-only is refused and kept. Run as an ordinary
// user: the owner's write bit binds no one when the tests run as root.
TEST(IndexCommand, AReadOnlyHeaderIsRefusedAndKept) {
  TempDir dir;
  writeFixtureProject(dir.path());
  writeFixture(dir / "idx.h", "#define IDH_AAAA  1000\r\n");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const uid_t user = kelmora::testing::unprivilegedUser();
  const gid_t group = kelmora::testing::unprivilegedGroup();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    ASSERT_EQ(::lchown(entry.path().c_str(), user, group), 0) << entry.path();
  ASSERT_EQ(::chown(dir.path().c_str(), user, group), 0);
  std::filesystem::permissions(dir / "idx.h", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

  const kelmora::testing::ChildResult child = kelmora::testing::runUnprivileged([&] {
    const auto run = runKelmora(dir, kIndexArgs);
    return std::to_string(run.exitCode) + "\n" + run.err;
  });
  if (!child.text) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.text->starts_with("2\n")) << *child.text;
  EXPECT_NE(child.text->find("Permission denied"), std::string::npos) << *child.text;
  EXPECT_EQ(slurp(dir / "idx.h"), "#define IDH_AAAA  1000\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "idx.hcnf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "idx.txt"));
}

}  // namespace
}  // namespace kelmora::indexer
