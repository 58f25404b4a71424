/*
 * Runs readContextMap on real files on disk: compiled help with and without a map, paths that
 * cannot be read as help, and copies cut short. Good files give a map from context ID to topic
 * path, and bad ones a RuntimeError whose number tells the reason. Temporary folders hold the
 * files that are made up here.
 */
#include "platform/htmlhelp/chm_context_map.h"

#include <gtest/gtest.h>

#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace kelmora::htmlhelp {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(ContextMap, ReadsTheMapOfACompiledFile) {
  const ContextMap map = readContextMap(KELMORA_FIXTURE_CHM);
  // 70000 does not fit in 16 bits, so IDs must be kept at full width.
  EXPECT_EQ(map, (ContextMap{{7, "/sub/three.htm"}, {1000, "/one.htm"}, {70000, "/two.htm"}}));
  // A help file without a map is valid and gives an empty result, not an error.
  EXPECT_TRUE(readContextMap(KELMORA_NOMAP_CHM).empty());
}

TEST(ContextMap, RefusesFilesThatAreNotCompiledHelp) {
  TempDir dir;
  // The right first four bytes alone do not make a valid file.
  writeFixture(dir / "text.chm", "ITSF but not really");
  writeFixture(dir / "empty.chm", "");
  struct Case {
    std::filesystem::path path;
    int32_t number;
  };
  const Case cases[] = {
      {dir / "missing.chm", core::err::kFileNotFound}, {dir / "no folder" / "x.chm", core::err::kPathNotFound},
      {dir.path(), core::err::kPathFileAccess},        {dir / "text.chm", kErrInvalidFileFormat},
      {dir / "empty.chm", kErrInvalidFileFormat},
  };
  for (const auto& c : cases) {
    try {
      readContextMap(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.path << ": " << e.Description();
    }
  }
}

TEST(ContextMap, ATruncatedFileNeverCrashesTheReader) {
  TempDir dir;
  const std::string whole = kelmora::testing::slurp(KELMORA_FIXTURE_CHM);
  // Makes sure that the cuts below leave a real part of the file and that subtracting 100 cannot
  // wrap around.
  ASSERT_GT(whole.size(), 4096u);
  for (size_t size : {whole.size() / 8, whole.size() / 2, whole.size() - 100}) {
    writeFixture(dir / "cut.chm", whole.substr(0, size));
    try {
      // A cut may miss the parts the reader needs, so both a result and a format error are
      // accepted. A result must not contain empty topics, and no other error number may come out.
      const ContextMap map = readContextMap(dir / "cut.chm");
      for (const auto& [id, topic] : map) EXPECT_FALSE(topic.empty()) << id;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), kErrInvalidFileFormat) << size;
    }
  }
}

}  // namespace
}  // namespace kelmora::htmlhelp
