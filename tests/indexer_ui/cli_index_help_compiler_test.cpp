// kelmora index writes a header that the help compiler accepts (the help
// compiler and the compiled-file reader are Linux programs).

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/help_compiler.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::runKelmora;
using kelmora::testing::TempDir;
using namespace kelmora::indexer::testing;

TEST(IndexCommand, HeaderCompilesIntoTheHelpFilesContextMap) {
  TempDir dir;
  writeFixtureProject(dir.path(), 110);
  const auto run = runKelmora(dir, {"index", "IdxDemo.vbp", "--header", "idx.h", "--config", "idx.hcnf"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const kelmora::testing::CompiledHeader compiled = kelmora::testing::compileHelpHeader(dir / "idx.h");
  ASSERT_EQ(compiled.exitCode, 0);
  ASSERT_GT(compiled.numbers.size(), 100u);
  for (uint32_t number : compiled.numbers) EXPECT_TRUE(compiled.map.contains(number)) << number;
}

}  // namespace
}  // namespace kelmora::indexer
