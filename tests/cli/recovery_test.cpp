// kelmora as a process, on both platforms: a file with several hard links
// written in place, and what a stopped run left put right and said before
// anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/folder.h"
#include "platform/core/write_journal.h"
#include "tests/cli/run_kelmora.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFlat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n";

#if defined(_WIN32)
// The name has to look like a temporary file of kelmora's on this platform, or the recovery test's
// run would leave it in place.
const std::string kStray = "~k00ab12.tmp";
#else
const std::string kStray = ".kelmora-AbC123";
#endif

// One file under two names, in separate folders, so that a listing of `a` shows the module and
// whatever a run leaves beside it, but not the other link.
void linkedModule(const TempDir& dir) {
  writeFixture(dir / "a" / "M.bas", kFlat);
  fs::create_directories(dir / "b");
  fs::create_hard_link(dir / "a" / "M.bas", dir / "b" / "M.bas");
}

TEST(Recovery, EveryHardLinkOfAFileFormattedInPlaceHasTheNewText) {
  TempDir dir;
  linkedModule(dir);
  const KelmoraRun run = runKelmora(dir, {"format", "-i", withPlatformSeparators("a/M.bas")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(slurp(dir / "a" / "M.bas"), kFormatted);
  EXPECT_EQ(slurp(dir / "b" / "M.bas"), kFormatted);
  // Replacing a/M.bas by a new file would pass the check on `a` but cut the link, with b/M.bas
  // keeping the old text.
  EXPECT_TRUE(fs::equivalent(dir / "a" / "M.bas", dir / "b" / "M.bas")) << "still one file";
  EXPECT_EQ(filesOf(dir / "a").size(), 1u) << "no journal or temporary file stays";
}

TEST(Recovery, WhatAStoppedRunLeftIsPutRightFirstAndSaid) {
  TempDir dir;
  linkedModule(dir);
  // As a kill leaves it: the journal on disk, the file half written, a temporary file.
  const core::Folder folder = core::Folder::open(dir / "a", dir / "a");
  core::FolderEntry entry;
  // The identity goes into the journal below, tying it to this very file and not just to the name
  // M.bas.
  ASSERT_EQ(folder.entry("M.bas", entry), 0);
  core::Journal journal;
  journal.kind = core::Journal::Kind::InPlace;
  journal.leaf = "M.bas";
  journal.file = entry.identity;
  journal.previous = kFlat;
  writeFixture(dir / "a" / "M.bas.kelmora-journal", core::encodeJournal(journal));
  // Twenty bytes end just after `Attribute VB_Name = `, so the text is neither the old nor the new
  // one.
  writeFixture(dir / "a" / "M.bas", kFormatted.substr(0, 20));
  writeFixture(dir / "a" / kStray, "left by a kill");

  const KelmoraRun run = runKelmora(dir, {"format", "--check", withPlatformSeparators("a/M.bas")});
  // Exit code 1 means that the file would change, which fits kFlat; the recovery therefore came
  // before the check read the file.
  EXPECT_EQ(run.exitCode, 1) << "the text put back is the one to format: " << run.err;
  const std::string file = (dir / "a" / "M.bas").string();
  EXPECT_EQ(run.err, "kelmora: " + file +
                         ": put back the text it had before a kelmora run that was stopped began writing it\n"
                         "kelmora: removed 1 temporary file that stopped kelmora runs left in " +
                         (dir / "a").string() + "\n");
  // Read through the other link, which shows that the old text went back into the same file.
  EXPECT_EQ(slurp(dir / "b" / "M.bas"), kFlat);
  // M.bas alone remains: the journal and the stray file are both gone.
  EXPECT_EQ(filesOf(dir / "a").size(), 1u);
}

}  // namespace
}  // namespace kelmora::testing
