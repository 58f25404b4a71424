#include "indexer/core/help_id_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/indexer/recording_notices.h"

namespace kelmora::indexer {
namespace {

using testing::RecordingNotices;

TEST(IDGen, IssuesIDsInAlphabeticalOrderAfterAReset) {
  const std::map<int, std::string> expected = {
      {1, "IDH_AAAA"},   {2, "IDH_AAAB"},     {26, "IDH_AAAZ"},    {27, "IDH_AABA"},     {676, "IDH_AAZZ"},
      {677, "IDH_ABAA"}, {17576, "IDH_AZZZ"}, {17577, "IDH_BAAA"}, {456975, "IDH_ZZZY"}, {456976, "IDH_ZZZZ"},
  };
  IDGenState state;
  RecordingNotices notices;
  ResetIDGen(state);
  std::string previous;
  for (int call = 1; call <= 456976; ++call) {
    const std::string id = IDGen(notices, state);
    ASSERT_EQ(id.size(), 8u);
    ASSERT_LT(previous, id) << "call " << call;
    if (const auto it = expected.find(call); it != expected.end()) {
      EXPECT_EQ(id, it->second);
    }
    previous = id;
  }
  EXPECT_TRUE(notices.shown.empty());
}

TEST(IDGen, ExhaustedUntilTheNextReset) {
  IDGenState state{'Z', 'Z', 'Z', 'Y'};
  RecordingNotices notices;
  EXPECT_EQ(IDGen(notices, state), "IDH_ZZZY");
  EXPECT_EQ(IDGen(notices, state), "IDH_ZZZZ");
  EXPECT_TRUE(notices.shown.empty());
  for (int call = 0; call < 3; ++call) EXPECT_EQ(IDGen(notices, state), "");
  EXPECT_EQ(notices.shown, std::vector<std::string>(3, "You need to reset the IDGen"));
  // 91 is the character code after 'Z'. A first letter past Z marks the generator as exhausted,
  // and further calls leave it there, each adding one notice and returning an empty ID.
  EXPECT_EQ(state.IDChar1, 91);
  ResetIDGen(state);
  EXPECT_EQ(IDGen(notices, state), "IDH_AAAA");
  EXPECT_EQ(notices.shown.size(), 3u);
}

TEST(IDGen, AResetInTheMiddleStartsAgain) {
  IDGenState state;
  RecordingNotices notices;
  ResetIDGen(state);
  for (int call = 0; call < 30; ++call) IDGen(notices, state);
  // This is the 31st call, so its ordinal is 30 = 1 x 26 + 4, which gives the letters B and E at
  // the end.
  EXPECT_EQ(IDGen(notices, state), "IDH_AABE");
  ResetIDGen(state);
  EXPECT_EQ(IDGen(notices, state), "IDH_AAAA");
}

TEST(IDGen, TheLibraryGeneratorKeepsItsStateBetweenCalls) {
  RecordingNotices notices;
  // The state is shared across the process, so the test resets it first instead of relying on what
  // earlier calls left.
  ResetIDGen();
  EXPECT_EQ(IDGen(notices), "IDH_AAAA");
  EXPECT_EQ(IDGen(notices), "IDH_AAAB");
  EXPECT_EQ(libraryIDGen().IDChar4, 'C');
  ResetIDGen();
  EXPECT_EQ(IDGen(notices), "IDH_AAAA");
}

}  // namespace
}  // namespace kelmora::indexer

namespace kelmora::indexer {
namespace {

// A re-index goes on after the highest ID in use.
TEST(IDGen, GoesOnAfterAnIDInUse) {
  const std::pair<std::string, std::string> cases[] = {
      {"IDH_AAAA", "IDH_AAAB"}, {"IDH_AAAZ", "IDH_AABA"}, {"IDH_AZZZ", "IDH_BAAA"}, {"IDH_ZZZY", "IDH_ZZZZ"}};
  for (const auto& [inUse, next] : cases) {
    const auto ordinal = idOrdinal(inUse);
    ASSERT_TRUE(ordinal) << inUse;
    // The state is set to the ID after the one in use: IDH_AAAZ has ordinal 25, so the next is 26,
    // IDH_AABA.
    IDGenState state = stateAfter(*ordinal);
    testing::RecordingNotices notices;
    EXPECT_EQ(IDGen(notices, state), next) << inUse;
  }
  IDGenState exhausted = stateAfter(*idOrdinal("IDH_ZZZZ"));
  testing::RecordingNotices notices;
  EXPECT_EQ(IDGen(notices, exhausted), "");
  // Covers wrong length, lower case, a wrong prefix, and '[', the character right after 'Z'.
  for (const char* notAnID : {"", "IDH_AAA", "IDH_AAAAA", "IDH_aaaa", "IDX_AAAA", "IDH_AA[A"})
    EXPECT_FALSE(idOrdinal(notAnID)) << notAnID;
  EXPECT_EQ(idOrdinal("IDH_ZZZZ"), kIDCapacity - 1);
}

}  // namespace
}  // namespace kelmora::indexer
