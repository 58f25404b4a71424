/*
 * Checks that a file is either replaced completely or left as it was, and that reads refuse what
 * is not a regular file. Most tests write a fixture in a fresh temporary folder, call
 * writeFileAtomically and then look at both the content and the number of entries, since an extra
 * entry would be a forgotten temporary file. ScopedWriteFault hooks into the steps of a write,
 * either to make one fail or to change the file in the middle of it.
 */
#include "platform/core/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/runtime_error.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

using kelmora::testing::deviceFile;
using kelmora::testing::hasKeptAttributes;
using kelmora::testing::makePipe;
using kelmora::testing::markKeptAttributes;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(FileIo, WritesAndReadsBytesExactly) {
  TempDir dir;
  // The length is given because the text holds a zero byte: without it the string would end after
  // "a\r\nb", at 4 bytes instead of 7. The CR LF and the byte 0xff would show any newline or
  // character conversion.
  const std::string bytes("a\r\nb\0c\xff", 7);
  writeFileAtomically(dir / "x.bas", bytes);
  EXPECT_EQ(readFileBytes(dir / "x.bas"), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";
}

TEST(FileIo, KeepsThePermissionBitsOfTheTarget) {
  TempDir dir;
  writeFixture(dir / "x.bas", "old");
  // The marks are set on the old file only, so finding them after the write shows that they were
  // carried over to the new content.
  markKeptAttributes(dir / "x.bas");
  writeFileAtomically(dir / "x.bas", "new");
  EXPECT_TRUE(hasKeptAttributes(dir / "x.bas"));
  EXPECT_EQ(slurp(dir / "x.bas"), "new");
}

TEST(FileIo, WritesThroughASymbolicLink) {
  KELMORA_POSIX_ONLY("symbolic links are made by the Linux side of the tests");
  TempDir dir;
  writeFixture(dir / "shared" / "x.bas", "old");
  // The target is relative to the link's folder, not to the current directory. The write must
  // reach shared/x.bas and leave the link a link.
  std::filesystem::create_symlink("shared/x.bas", dir / "link.bas");
  writeFileAtomically(dir / "link.bas", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.bas")) << "the link was replaced by a file";
  EXPECT_EQ(slurp(dir / "shared" / "x.bas"), "new");
  // Counted in the folder of the real file, so a temporary file left next to the link's target
  // would be noticed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shared"), {}), 1);
}

TEST(FileIo, AFailureAtAnyStepLeavesThePreviousFile) {
  const WriteStep steps[] = {WriteStep::CreateTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename};
  const int errors[] = {ENOSPC, EACCES, EIO};
  for (const WriteStep step : steps) {
    for (const int error : errors) {
      TempDir dir;
      writeFixture(dir / "x.bas", "previous");
      // Only the chosen step fails; returning 0 lets the steps before it run normally. A failure
      // at Rename thus comes after the temporary file was made and filled, and that file must be
      // removed too. Four steps with three errors make 12 cases, each in its own folder.
      ScopedWriteFault fault([&](WriteStep s, const std::filesystem::path&) { return s == step ? error : 0; });
      EXPECT_THROW(writeFileAtomically(dir / "x.bas", "replacement"), RuntimeError);
      EXPECT_EQ(slurp(dir / "x.bas"), "previous");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
  }
}

TEST(FileIo, ReportsTheFailureWithNumberAndPath) {
  TempDir dir;
  const std::filesystem::path pipe = makePipe(dir.path(), "pipe.bas");
  struct Case {
    std::filesystem::path path;
    int32_t number;
  };
  // A missing file in an existing folder and a missing folder have different numbers, so callers
  // can tell the two apart.
  const Case cases[] = {
      {dir / "missing.bas", err::kFileNotFound}, {dir / "no-folder" / "x.bas", err::kPathNotFound},
      {dir.path(), err::kPathFileAccess},        {pipe, err::kPathFileAccess},  // would wait for a writer for ever
      {deviceFile(), err::kPathFileAccess},                                     // /dev/zero would never end
  };
  for (const auto& c : cases) {
    try {
      readFileBytes(c.path);
      // Reached only if the read returned, which would otherwise let the case pass without a
      // check.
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

TEST(FileIo, RefusesATargetChangedSinceItWasRead) {
  // Run once for a file with a single name and once with a second hard link, as both must notice
  // the change. The linked run expects 2 entries at the end, x.bas and y.bas, the other just 1.
  for (const bool linked : {false, true}) {
    TempDir dir;
    writeFixture(dir / "x.bas", "as read");
    if (linked) std::filesystem::create_hard_link(dir / "x.bas", dir / "y.bas");
    ScopedWriteFault editor([&](WriteStep step, const std::filesystem::path&) {
      // The change comes as late as the Rename step and the hook reports no error, so the write
      // can fail only by comparing the file with the expected text after this point.
      if (step == WriteStep::Rename) writeFixture(dir / "x.bas", "an editor's text");
      return 0;
    });
    EXPECT_THROW(writeFileAtomically(dir / "x.bas", "formatted", std::string_view("as read")), FileChangedError);
    EXPECT_EQ(slurp(dir / "x.bas"), "an editor's text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), linked ? 2 : 1);
  }
  // The counterpart without an editor: when the text still matches, the same call must succeed.
  TempDir dir;
  writeFixture(dir / "x.bas", "as read");
  writeFileAtomically(dir / "x.bas", "formatted", std::string_view("as read"));
  EXPECT_EQ(slurp(dir / "x.bas"), "formatted");
}

// The file read, not only its bytes: another file put in its place with
// the same text is another user's change too.
TEST(FileIo, RefusesAFileReplacedSinceItWasReadEvenWithTheSameBytes) {
  TempDir dir;
  writeFixture(dir / "x.bas", "as read");
  const FileSnapshot read = readFileSnapshot(dir / "x.bas");
  EXPECT_EQ(read.bytes, "as read");
  // The copy is made while x.bas still exists, so the two cannot share an identity. After the
  // rename the bytes are equal and only the identity tells the files apart.
  writeFixture(dir / "copy.bas", "as read");
  std::filesystem::rename(dir / "copy.bas", dir / "x.bas");
  EXPECT_THROW(writeFileAtomically(dir / "x.bas", "formatted", read), FileChangedError);
  EXPECT_EQ(slurp(dir / "x.bas"), "as read");
  const FileSnapshot again = readFileSnapshot(dir / "x.bas");
  EXPECT_NE(again.identity, read.identity);
  // The identity returned is that of the file as written, the same one a new read reports, so a
  // caller can recognize its own write later.
  const FileIdentity written = writeFileAtomically(dir / "x.bas", "formatted", again);
  EXPECT_EQ(readFileSnapshot(dir / "x.bas").identity, written);
  // A file that was not there when read must still not be.
  EXPECT_THROW(writeFileAtomically(dir / "x.bas", "new", FileSnapshot{{}, {}, false}), FileChangedError);
  // The same snapshot of an absent file is accepted here because y.bas does not exist yet; above
  // it was refused because x.bas does.
  writeFileAtomically(dir / "y.bas", "new", FileSnapshot{{}, {}, false});
  EXPECT_EQ(slurp(dir / "y.bas"), "new");
}

TEST(FileIo, WritesAFileWhoseNameIsNearTheLimit) {
  TempDir dir;
  // The name has 246 + 4 = 250 characters, close to the usual limit of 255. A temporary name made
  // by adding more than 5 characters to it would be too long to create.
  const std::filesystem::path file = dir / (std::string(246, 'n') + ".bas");
  writeFixture(file, "old");
  writeFileAtomically(file, "new");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace kelmora::core
