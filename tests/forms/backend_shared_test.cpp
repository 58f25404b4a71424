/*
 * Tests four helpers that form backends share: pacing of event pumps, batching of label captions,
 * tables indexed by control kind, and a wrapper that turns exceptions into message boxes. The
 * pacer reads a local time point through a lambda, so its tests move time by hand and never sleep.
 * The caption tests share a fixture that queues controls and then collects what one flush reports.
 * The table's order check runs at compile time, so a broken check there stops the build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime_error.h"
#include "platform/forms/event_pacer.h"
#include "platform/forms/guarded.h"
#include "platform/forms/kind_table.h"
#include "platform/forms/pending_captions.h"
#include "tests/forms/test_window.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::forms::testing {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EventPacer, PumpsFirstThenOncePerInterval) {
  std::chrono::steady_clock::time_point now{};
  // The lambda captures now by reference, so each later change to now is what the pacer reads
  // next.
  EventPacer pacer([&] { return now; });
  pacer.interval(milliseconds(16));
  struct Step {
    int advanceMs;
    bool pumps;
  };
  // The first call always pumps, even at the clock's epoch.
  const Step kSteps[] = {{0, true}, {0, false}, {15, false}, {1, true}, {10, false}, {6, true}, {100, true}};
  int64_t expected = 0;
  // Intervals count from the last pump: 15 ms is too early, 1 ms more makes 16 and pumps, then 10
  // + 6 pumps again. The 100 ms step spans six intervals but still gives one pump, so missed ones
  // are not made up.
  for (const Step& step : kSteps) {
    now += milliseconds(step.advanceMs);
    EXPECT_EQ(pacer.due(), step.pumps) << "after " << step.advanceMs << " ms";
    EXPECT_EQ(pacer.due(), step.pumps) << "asking twice does not count as a pump";
    EXPECT_EQ(pacer.take(), step.pumps) << "after " << step.advanceMs << " ms";
    if (step.pumps) ++expected;
    EXPECT_EQ(pacer.pumps(), expected);
  }
}

TEST(EventPacer, NewIntervalAppliesFromTheLastPump) {
  std::chrono::steady_clock::time_point now{};
  EventPacer pacer([&] { return now; });
  ASSERT_TRUE(pacer.take());
  pacer.interval(milliseconds(100));
  now += milliseconds(50);
  EXPECT_FALSE(pacer.take());
  // The 50 ms already waited now exceeds the interval, so the next call pumps without any further
  // advance.
  pacer.interval(milliseconds(0));
  EXPECT_TRUE(pacer.take());
  EXPECT_TRUE(pacer.take()) << "no interval: every call pumps";
  EXPECT_EQ(pacer.pumps(), 3);
}

// A shown test window whose label captions are batched.
class Pending : public ::testing::Test {
 protected:
  void SetUp() override { win->Show(); }
  // Captions are read inside the flush callback, so a test sees the text as it is at flush time,
  // not as it was when the control was added.
  std::vector<std::string> flushed() {
    std::vector<std::string> shown;
    captions.flush([&](Control& c) { shown.push_back(c.displayName() + "=" + c.Caption()); });
    return shown;
  }
  // Members are built in this order, so the scripted user exists before the form is created and
  // outlives the fixture's hold on it.
  ScriptedUser user;
  std::shared_ptr<FrmTest> win = theForm<FrmTest>();
  PendingCaptions captions;
};

TEST_F(Pending, OnlyLabelCaptionsWait) {
  EXPECT_TRUE(PendingCaptions::deferred(win->lblHint, Property::Caption));
  EXPECT_FALSE(PendingCaptions::deferred(win->lblHint, Property::Visible));
  EXPECT_FALSE(PendingCaptions::deferred(win->CmdGo, Property::Caption));
  EXPECT_FALSE(PendingCaptions::deferred(win->Text1, Property::Caption));
}

TEST_F(Pending, ChangesCoalesceAndTheLastCaptionIsShownOnce) {
  win->lblHint.Caption("line 1");
  EXPECT_TRUE(captions.add(win->lblHint)) << "the first change asks for a flush";
  win->lblHint.Caption("line 2");
  EXPECT_FALSE(captions.add(win->lblHint));
  // add does not check deferred itself: a button is queued too, and its result only says whether
  // the queue was empty before.
  EXPECT_FALSE(captions.add(win->CmdGo)) << "one flush is already due";
  EXPECT_THAT(flushed(), ElementsAre("lblHint=line 2", "CmdGo=&Go"));
  EXPECT_THAT(flushed(), IsEmpty());
  EXPECT_TRUE(captions.add(win->lblHint)) << "after a flush the next change asks again";
}

TEST_F(Pending, FormsUnloadedOrDroppedShowNothing) {
  captions.add(win->lblHint);
  win->Unload();
  EXPECT_THAT(flushed(), IsEmpty()) << "an unloaded form";

  win = theForm<FrmTest>();
  win->Show();
  auto other = theForm<FrmOther>();
  other->Show();
  captions.add(win->lblHint);
  captions.add(other->CmdOk);
  // Only the entries of win go. CmdOk stays queued, so adding lblHint again asks for no new flush
  // and places it after CmdOk.
  captions.drop(*win);
  EXPECT_FALSE(captions.add(win->lblHint)) << "the other form's caption still waits";
  EXPECT_THAT(flushed(), ElementsAre("CmdOk=OK", "lblHint="));
  other->Unload();
}

TEST_F(Pending, AControlOfADestroyedFormIsNeverTouched) {
  auto doomed = std::make_shared<FrmOther>();
  doomed->Show();
  captions.add(doomed->CmdOk);
  captions.add(win->lblHint);
  doomed->Unload();
  // The weak pointer proves the form is really destroyed before the flush. Its entry is still
  // queued then, since drop is called for the other form only, and flush has to skip it without
  // calling back.
  const std::weak_ptr<Form> gone = doomed;
  doomed.reset();
  ASSERT_TRUE(gone.expired());
  captions.drop(*win);
  EXPECT_THAT(flushed(), IsEmpty());
}

// Rows in the order of ControlKind, each naming its kind.
constexpr KindTable<int> orderedTable() {
  KindTable<int> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {static_cast<ControlKind>(i), nullptr};
  return rows;
}

TEST(KindTable, TheOrderCheckCatchesMissingAndMisplacedRows) {
  static_assert(inKindOrder(orderedTable()));
  constexpr KindTable<int> swapped = [] {
    auto rows = orderedTable();
    std::swap(rows[1], rows[2]);
    return rows;
  }();
  static_assert(!inKindOrder(swapped));
  // A row left out: the table's last places are filled with the first kind.
  constexpr KindTable<int> shortTable{{{ControlKind::Label, nullptr}, {ControlKind::TextBox, nullptr}}};
  static_assert(!inKindOrder(shortTable));

  static const int value = 7;
  auto rows = orderedTable();
  // Indexing by the cast kind is right only because the rows are in kind order, the rule checked
  // above.
  rows[static_cast<size_t>(ControlKind::Slider)].value = &value;
  EXPECT_EQ(rowFor(rows, ControlKind::Slider), &value);
  EXPECT_EQ(rowFor(rows, ControlKind::Frame), nullptr);
}

TEST(Guarded, RunTimeErrorsBecomeTheRunTimesBox) {
  struct Case {
    std::function<void()> work;
    std::string prompt;
  };
  const Case kCases[] = {
      {[] { throw core::RuntimeError(76, "Path not found"); }, "Run-time error '76':\r\n\r\nPath not found"},
      {[] { throw std::runtime_error("disk full"); }, "Run-time error:\r\n\r\ndisk full"},
  };
  for (const Case& c : kCases) {
    ScriptedUser user;
    // The answer is queued before the work runs, and each case has its own user, so exactly one
    // box is expected. The assertion on the count also guards the indexing of boxes()[0].
    user.answer(vbOK);
    guarded(backend(), c.work);
    ASSERT_EQ(user.boxes().size(), 1U);
    EXPECT_EQ(user.boxes()[0].Prompt, c.prompt);
    EXPECT_EQ(user.boxes()[0].Title, App().Title);
    EXPECT_EQ(user.boxes()[0].Icon(), vbCritical);
  }
}

TEST(Guarded, WorkThatSucceedsShowsNothing) {
  ScriptedUser user;
  bool ran = false;
  guarded(backend(), [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_THAT(user.boxes(), IsEmpty());
}

}  // namespace
}  // namespace kelmora::forms::testing
