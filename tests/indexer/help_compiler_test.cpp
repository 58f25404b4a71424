// The header of a run compiles in a help project whose aliases give every ID a page.

#include "tests/support/help_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "indexer/core/indexing_run.h"
#include "platform/core/file_io.h"
#include "platform/htmlhelp/context_map.h"
#include "tests/indexer/recording_notices.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::TempDir;
using testing::RecordingNotices;

TEST(HelpCompiler, CompilesTheHeaderOfAHundredAndMoreControls) {
  std::vector<VisitedDesigner> designers = {{"frmMain", {}}, {"frmEdit", {}}, {"frmAbout", {}}};
  for (int i = 0; i < 130; ++i)
    designers[static_cast<size_t>(i % 3)].Controls.push_back({"ctl" + std::to_string(i), "TextBox", -1});
  RecordingNotices notices;
  IDGenState generator;
  const RunResult result = runIndexing(designers, RunOptions{}, {}, {}, notices, generator);

  TempDir dir;
  core::writeFileAtomically(dir / "index.h", result.header);
  const kelmora::testing::CompiledHeader compiled = kelmora::testing::compileHelpHeader(dir / "index.h");
  ASSERT_EQ(compiled.exitCode, 0);
  const htmlhelp::ContextMap& map = compiled.map;
  EXPECT_EQ(map.size(), 131u);
  for (uint32_t number = 1000; number <= 1130; ++number) EXPECT_TRUE(map.contains(number)) << number;
}

}  // namespace
}  // namespace kelmora::indexer
