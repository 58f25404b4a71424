// The journal's layout: what is written reads back as it was, a journal cut
// anywhere reads as torn (its write never began), and what is not ours as
// foreign.
#include "platform/core/write_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kelmora::core {
namespace {

namespace fs = std::filesystem;

Journal inPlace(std::string previous) {
  Journal j;
  j.kind = Journal::Kind::InPlace;
  j.leaf = "M\xC3\xA9.bas";
  j.file = {2049, 1234567};
  j.previous = std::move(previous);
  return j;
}

Journal group(bool rollingBack) {
  Journal j;
  j.kind = Journal::Kind::Group;
  j.group = "0123456789abcdef";
  const fs::path base = fs::temp_directory_path();
  j.members = {{base / "out", "idx.h", ".kelmora-AbC123", ".kelmora-xYz789", {2049, 11}, false},
               {base / "a b", "name with\nline break", ".kelmora-000000", "", {7, 12}, true}};
  j.rollingBack = rollingBack;
  return j;
}

const std::vector<Journal> kJournals = {
    inPlace(""),
    inPlace(std::string("any\0bytes\r\nend\n", 15)),  // the end record inside the text is text
    group(false),
    group(true),
};

TEST(WriteJournal, ReadsBackWhatWasWritten) {
  for (const Journal& written : kJournals) {
    Journal read;
    ASSERT_EQ(decodeJournal(encodeJournal(written), read), JournalState::Whole) << encodeJournal(written);
    EXPECT_EQ(read, written) << encodeJournal(written);
  }
}

TEST(WriteJournal, ACutJournalIsTornAndNeverRollsBack) {
  for (const Journal& written : kJournals) {
    const std::string bytes = encodeJournal(written);
    // Without its rollback record a group is whole and completes: nothing was put back yet.
    const size_t whole = bytes.size() - (written.rollingBack ? rollbackRecord().size() : 0);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      Journal read;
      const JournalState state = decodeJournal(std::string_view(bytes).substr(0, cut), read);
      if (cut < whole) {
        EXPECT_EQ(state, JournalState::Torn) << "cut at " << cut << " of " << bytes;
      } else {
        EXPECT_EQ(state, JournalState::Whole) << "cut at " << cut;
        EXPECT_FALSE(read.rollingBack) << "cut at " << cut;
      }
    }
  }
}

TEST(WriteJournal, WhatIsNotOursIsForeign) {
  Journal read;
  for (const std::string_view bytes :
       {"kelmora-journal 2\nin-place 1 2 1:M 0\n\nend\n", "#define IDH_AAAA  1000\r\n", "Kelmora-journal 1\n"}) {
    EXPECT_EQ(decodeJournal(bytes, read), JournalState::Foreign) << bytes;
  }
}

// Names that lead out of their folder are no journal's: what it names is never touched.
TEST(WriteJournal, NamesThatLeaveTheirFolderAreRefused) {
  Journal bad = inPlace("old");
  for (const fs::path& name : {fs::path(".."), fs::path("sub") / "M.bas", fs::path()}) {
    bad.leaf = name;
    Journal read;
    EXPECT_NE(decodeJournal(encodeJournal(bad), read), JournalState::Whole) << name;
  }
  Journal relative = group(false);
  relative.members[0].folder = "out";
  Journal read;
  EXPECT_NE(decodeJournal(encodeJournal(relative), read), JournalState::Whole);
}

TEST(WriteJournal, NamesFitTheSystemsLimit) {
  EXPECT_EQ(withSuffix("M.bas", kJournalSuffix), fs::path("M.bas.kelmora-journal"));
  EXPECT_TRUE(isJournalName("M.bas.kelmora-journal"));
  EXPECT_FALSE(isJournalName(".kelmora-journal"));
  EXPECT_FALSE(isJournalName("M.bas.kelmora-conflict"));
  // A name near the limit is shortened, and never inside a character.
  const std::string ascii(250, 'n');
  const fs::path shortened = withSuffix(ascii, kJournalSuffix);
  EXPECT_EQ(shortened.native().size(), 255u);
  EXPECT_TRUE(isJournalName(shortened));
  // U+1F600 takes 4 bytes on Linux and 2 units on Windows: no cut fits it.
  const fs::path::string_type face = fs::path(u8"\U0001F600").native();
  fs::path::string_type faces;
  for (int i = 0; i < 130; ++i) faces += face;
  const size_t room = 255 - kJournalSuffix.size();
  fs::path::string_type expected;
  for (size_t i = 0; i < room / face.size(); ++i) expected += face;
  EXPECT_EQ(withSuffix(faces, kJournalSuffix), fs::path(expected + fs::path(".kelmora-journal").native()));
}

}  // namespace
}  // namespace kelmora::core
