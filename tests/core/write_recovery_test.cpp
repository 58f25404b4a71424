// What a write stopped by a kill leaves, put right by the next read or write
// that touches the file or its folder: journals of files written in place,
// journals of groups, temporary files. The states are made here as a kill
// leaves them; write_kill_posix_test.cpp makes them by killing.
#include "platform/core/write_recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/core/folder.h"
#include "platform/core/runtime_error.h"
#include "platform/core/temp_file.h"
#include "platform/core/write_journal.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::filesOf;
using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// Two names the system gives its temporary files.
#if defined(_WIN32)
const fs::path kStray = "~k00ab12.tmp";
const fs::path kOtherStray = "~k00cd34.tmp";
#else
const fs::path kStray = ".kelmora-AbC123";
const fs::path kOtherStray = ".kelmora-xYz789";
#endif

// What recovery says, line by line.
struct Notices {
  std::vector<std::string> lines;
  // Declared after lines, so it is destroyed first and no notice can reach a vector that is gone.
  // The callback holds this, so the object must stay where it was made.
  ScopedRecoveryNotices scope{[this](const std::string& line) { lines.push_back(line); }};
};

// Looks the file up through its folder to get the identity in the form a journal stores. The file
// has to exist, or the expectation fails.
FileIdentity identityOf(const fs::path& file) {
  const Folder folder = Folder::open(file.parent_path(), file);
  FolderEntry entry;
  EXPECT_EQ(folder.entry(file.filename(), entry), 0);
  return entry.identity;
}

void writeJournal(const fs::path& file, const Journal& journal) {
  // The journal lies beside its file under the file's name plus the suffix: "M.bas" gets
  // "M.bas.kelmora-journal".
  writeFixture(file.parent_path() / withSuffix(file.filename(), kJournalSuffix), encodeJournal(journal));
}

Journal inPlaceJournal(const fs::path& file, std::string previous) {
  Journal j;
  j.kind = Journal::Kind::InPlace;
  j.leaf = file.filename();
  // The identity is read now, so the file must be in place before this is called. Replacing it by
  // another file afterwards makes the journal stale.
  j.file = identityOf(file);
  j.previous = std::move(previous);
  return j;
}

// The ways a later run touches a file: reading it, writing it, or reading
// another file of its folder.
enum class Touch { Read, Write, Neighbour };
const Touch kTouches[] = {Touch::Read, Touch::Write, Touch::Neighbour};

void touch(Touch how, const fs::path& file) {
  switch (how) {
    case Touch::Read: readFileBytes(file); return;
    case Touch::Write: writeFileAtomically(file, "written after"); return;
    case Touch::Neighbour:
      // This adds a file to the folder, which a later count of the files has to leave out.
      writeFixture(file.parent_path() / "other.txt", "x");
      readFileBytes(file.parent_path() / "other.txt");
      return;
  }
}

TEST(WriteRecovery, AFileLeftHalfWrittenInPlaceGetsItsTextBack) {
  for (const Touch how : kTouches) {
    SCOPED_TRACE(static_cast<int>(how));
    TempDir dir;
    writeFixture(dir / "a" / "M.bas", "the new text, cut");
    fs::create_directories(dir / "b");
    fs::create_hard_link(dir / "a" / "M.bas", dir / "b" / "M.bas");
    // Only folder "a" gets a journal. The name in "b" can get its text back only if recovery
    // writes into the existing file and does not rename another over it.
    writeJournal(dir / "a" / "M.bas", inPlaceJournal(dir / "a" / "M.bas", "the old text"));
    Notices notices;
    touch(how, dir / "a" / "M.bas");
    // A write also recovers first: the notice about the old text is expected for it too, and only
    // then does its own text go in.
    const std::string expected = how == Touch::Write ? "written after" : "the old text";
    EXPECT_EQ(slurp(dir / "a" / "M.bas"), expected);
    EXPECT_EQ(slurp(dir / "b" / "M.bas"), expected) << "the other link is the same file";
    EXPECT_FALSE(fs::exists(dir / "a" / "M.bas.kelmora-journal"));
    ASSERT_EQ(notices.lines.size(), 1u);
    EXPECT_EQ(notices.lines[0],
              (dir / "a" / "M.bas").string() +
                  ": put back the text it had before a kelmora run that was stopped began writing it");
  }
}

TEST(WriteRecovery, AJournalThatIsNotTheFilesAnyMoreGoes) {
  TempDir dir;
  writeFixture(dir / "M.bas", "replaced since");
  Journal stale = inPlaceJournal(dir / "M.bas", "old");
  // Another index makes the journal speak of a different file, as if M.bas had been replaced after
  // the journal was written. Putting "old" back would then destroy newer text, so only the journal
  // may go.
  stale.file.index += 1;  // the file it was written for
  writeJournal(dir / "M.bas", stale);
  Notices notices;
  EXPECT_EQ(readFileBytes(dir / "M.bas"), "replaced since");
  EXPECT_EQ(filesOf(dir.path()).size(), 1u);
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_NE(notices.lines[0].find("removed the journal"), std::string::npos) << notices.lines[0];
}

TEST(WriteRecovery, ATornJournalCoveredNothingAndGoesQuietly) {
  TempDir dir;
  writeFixture(dir / "M.bas", "untouched");
  const std::string journal = encodeJournal(inPlaceJournal(dir / "M.bas", "old"));
  // Dropping three bytes cuts into the closing record. A journal is complete before its file is
  // changed, so a torn one means that M.bas was never touched: there is nothing to put back and
  // nothing to report.
  writeFixture(dir / "M.bas.kelmora-journal", journal.substr(0, journal.size() - 3));
  Notices notices;
  EXPECT_EQ(readFileBytes(dir / "M.bas"), "untouched");
  EXPECT_EQ(filesOf(dir.path()).size(), 1u);
  EXPECT_EQ(notices.lines, std::vector<std::string>{});
}

TEST(WriteRecovery, AJournalOfAnotherKindIsLeftAndItsFileNotTrusted) {
  TempDir dir;
  writeFixture(dir / "M.bas", "maybe half written");
  // The first line is of the journal's form but with a number the decoder does not accept, so what
  // the journal covers cannot be known.
  writeFixture(dir / "M.bas.kelmora-journal", "kelmora-journal 9\n");
  writeFixture(dir / "N.bas", "whole");
  {
    // A neighbour stays readable and the unknown journal is only reported. Reading M.bas itself,
    // further down, has to throw, since its text may be incomplete.
    Notices notices;
    EXPECT_EQ(readFileBytes(dir / "N.bas"), "whole");
    ASSERT_EQ(notices.lines.size(), 1u);
    EXPECT_NE(notices.lines[0].find("left as it is"), std::string::npos) << notices.lines[0];
  }
  try {
    readFileBytes(dir / "M.bas");
    ADD_FAILURE() << "read a file that may be half written";
  } catch (const RuntimeError& e) {
    EXPECT_NE(e.Description().find("may be half written"), std::string::npos) << e.Description();
  }
  EXPECT_EQ(slurp(dir / "M.bas.kelmora-journal"), "kelmora-journal 9\n");
}

// A group of three stopped after placing `placed` of them: idx.h and
// idx.hcnf existed, idx.txt is new.
struct StoppedGroup {
  // True when the journals carry the rollback record, so recovery must undo the group; false when
  // it must finish it.
  bool rollingBack;
  // Counted from the front of kNames: 2 means idx.h and idx.hcnf are in place and idx.txt is still
  // staged.
  size_t placed;
};

const std::vector<std::string> kNames = {"idx.h", "idx.hcnf", "idx.txt"};
// "<missing>" marks a file that did not exist. makeStoppedGroup then writes neither an old file
// nor a backup, and the test compares the same word with what slurp returns for an absent file.
const std::vector<std::string> kOld = {"old header", "old configuration", "<missing>"};
const std::vector<std::string> kNew = {"new header", "new configuration", "new text"};

void makeStoppedGroup(const TempDir& dir, const StoppedGroup& stopped) {
  Journal journal;
  journal.kind = Journal::Kind::Group;
  journal.group = "fedcba9876543210";
  journal.rollingBack = stopped.rollingBack;
  for (size_t i = 0; i < kNames.size(); ++i) {
    const fs::path staged = "staged" + std::to_string(i);
    const fs::path backup = kOld[i] == "<missing>" ? fs::path() : fs::path("backup" + std::to_string(i));
    if (kOld[i] != "<missing>") writeFixture(dir / kNames[i], kOld[i]);
    if (!backup.empty()) writeFixture(dir / backup.string(), kOld[i]);
    writeFixture(dir / staged.string(), kNew[i]);
    // The identity is taken from the staged file before the renames below. A rename keeps it, so a
    // file already placed can be recognised under its final name. An empty backup name means there
    // was no earlier file, and undoing then means removing the new one.
    journal.members.push_back({dir.path(), kNames[i], staged, backup, identityOf(dir / staged.string()), false});
  }
  for (size_t i = 0; i < stopped.placed; ++i) fs::rename(dir / ("staged" + std::to_string(i)), dir / kNames[i]);
  // Each member gets the same journal beside it, so touching one file is enough to find the whole
  // group.
  for (const std::string& name : kNames) writeJournal(dir / name, journal);
}

TEST(WriteRecovery, AStoppedGroupIsCompletedOrPutBackWhole) {
  // The ends matter as much as the middle: {false, 3} has every file placed and only the clean-up
  // left, {true, 0} has nothing to undo but staged files and backups to remove, and {true, 3} must
  // also delete the new idx.txt.
  const StoppedGroup cases[] = {{false, 0}, {false, 2}, {false, 3}, {true, 0}, {true, 1}, {true, 3}};
  for (const StoppedGroup& c : cases) {
    for (const Touch how : {Touch::Read, Touch::Neighbour}) {
      SCOPED_TRACE(::testing::Message() << "rolling back " << c.rollingBack << ", placed " << c.placed << ", touch "
                                        << static_cast<int>(how));
      TempDir dir;
      makeStoppedGroup(dir, c);
      Notices notices;
      touch(how, dir / "idx.hcnf");
      const std::vector<std::string>& expected = c.rollingBack ? kOld : kNew;
      for (size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(slurp(dir / kNames[i]), expected[i]) << kNames[i];
      // Rolled back with a neighbour touched, the folder holds idx.h, idx.hcnf and other.txt: 3 -
      // 1 = 2. A completed group has idx.txt as well, hence 3.
      size_t left = filesOf(dir.path()).size() - (how == Touch::Neighbour ? 1 : 0);
      EXPECT_EQ(left, c.rollingBack ? 2u : 3u) << "journals, staged or previous files left";
      // Three journals tell of the group, yet it is reported once, in a line that names all its
      // files.
      ASSERT_EQ(notices.lines.size(), 1u);
      EXPECT_TRUE(notices.lines[0].starts_with(c.rollingBack ? "put back as they were" : "completed the files"))
          << notices.lines[0];
      for (const std::string& name : kNames)
        EXPECT_NE(notices.lines[0].find((dir / name).string()), std::string::npos) << notices.lines[0];
    }
  }
}

TEST(WriteRecovery, TemporaryFilesOfStoppedRunsGoOthersStay) {
  TempDir dir;
  writeFixture(dir / "M.bas", "text");
  writeFixture(dir / kStray.string(), "left by a kill");
  writeFixture(dir / kOtherStray.string(), "named by a journal");
  // Eight characters follow the dash, where the names in kStray's Linux form have six.
  writeFixture(dir / ".kelmora-toolong7", "not a name the system gives");
  writeFixture(dir / "~kelmora.tmp", "nor this");
  Journal live;
  live.kind = Journal::Kind::Group;
  live.group = "0000000000000000";
  live.members = {{dir.path(), "X.bas", kOtherStray, "", {}, false}};
  // Held by this process, as a live run holds its journal: neither it nor what it names is touched.
  const auto folder = std::make_shared<const Folder>(Folder::open(dir.path(), dir.path()));
  // Has to live until after the read below, because the journal counts as a live run's only while
  // it is held. The same goes for the TempFile that follows.
  OpenFile held;
  ASSERT_EQ(folder->createHeld("X.bas.kelmora-journal", held), 0);
  ASSERT_EQ(held.writeAt(encodeJournal(live), 0), 0);
  TempFile writing;
  ASSERT_EQ(TempFile::create(folder, true, writing), 0);  // another thread's write under way

  Notices notices;
  EXPECT_EQ(readFileBytes(dir / "M.bas"), "text");
  const auto files = filesOf(dir.path());
  EXPECT_FALSE(files.contains(kStray.string()));
  for (const std::string& kept : {kOtherStray.string(), std::string(".kelmora-toolong7"), std::string("~kelmora.tmp"),
                                  std::string("X.bas.kelmora-journal"), writing.name().string()})
    EXPECT_TRUE(files.contains(kept)) << kept;
  // The count is exact: kStray alone goes, though kOtherStray has the same form of name, because
  // the held journal lists that one as staged.
  EXPECT_EQ(notices.lines, std::vector<std::string>{"removed 1 temporary file that stopped kelmora runs left in " +
                                                    dir.path().string()});
}

}  // namespace
}  // namespace kelmora::core
