/*
 * Exercises an indicator that draws each frame as a list of boxes: a row of dots with a travelling
 * highlight, or three scrolling bars, depending on VisualEffect. StartNow draws the first frame
 * and starts a timer; the tests then advance a scripted clock, by 120 ms for one frame at the
 * default interval, and compare the boxes. Control sizes are in twips and boxes in pixels, 15
 * twips to the pixel. The persistence tests save the properties to a bag, and one builds a second
 * form from it through gStored.
 */
#include "controls/indicator/indicator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::indicator {
namespace {

using forms::Box;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Red is the low byte and blue the third, the order in which GetRed and GetBlue take a colour
// apart.
constexpr forms::Color kRed = 0x0000FF;
constexpr forms::Color kYellow = 0x00FFFF;
constexpr forms::Color kBlue = 0xFF0000;

// A window holding one newly placed indicator.
class FrmHost : public forms::Form {
 public:
  FrmHost() : Form({.Name = "FrmHost"}) {
    // Members are initialized before this body runs, so Indic already exists and can be given its
    // handler.
    Indic.Tick = [this] { ++ticks; };
  }
  Indicator& Indic = add<Indicator>({.Name = "Indic",
                                     .Left = 120,
                                     .Top = 120,
                                     .Width = Indicator::kDefaultWidth,
                                     .Height = Indicator::kDefaultHeight});
  int ticks = 0;
};

// A window whose indicator is read from stored properties.
forms::PropertyBag* gStored = nullptr;
// gStored is read while the form is being constructed. It must be set before theForm is called and
// can be reset as soon as that returns.
class FrmStored : public forms::Form {
 public:
  FrmStored() : Form({.Name = "FrmStored"}) {}
  Indicator& Indic = add<Indicator>({.Name = "Indic", .Width = 2535, .Height = 195}, {.Stored = gStored});
};

// Left edges of the drawn squares and the index of the highlighted one.
std::pair<std::vector<int32_t>, int> squares(const Indicator& indic) {
  std::vector<int32_t> xs;
  int highlighted = -1;
  for (const Box& b : indic.boxes()) {
    // The highlighted dot is 7 px wide and the others 3, so the width alone tells them apart.
    // Without a highlight in the frame the index stays -1.
    if (b.X2 - b.X1 == 7) highlighted = static_cast<int>(xs.size());
    xs.push_back(b.X1);
  }
  return {xs, highlighted};
}

// The order of the members matters: host must be initialized before indic, which refers to a
// control inside that form.
class IndicatorTest : public ::testing::Test {
 protected:
  forms::ScriptedUser user;
  std::shared_ptr<FrmHost> host = forms::theForm<FrmHost>();
  Indicator& indic = host->Indic;
};

TEST_F(IndicatorTest, DotsFramesAtSeveralWidths) {
  struct Case {
    forms::Twips width;
    std::vector<std::vector<int32_t>> frames;  // square positions of successive frames
  };
  // Dots start at 10 and follow 18 px apart, or 22 px after the highlighted one. 900 twips are 60
  // px: with the highlight on the first dot the row is 10, 32, 50, and the next place, 68, is
  // outside. One tick later the highlight is on the second dot, which gives 10, 28, 50.
  const Case cases[] = {
      {210, {{10}, {10}}},  // 14 px: one square, always the highlighted one
      {900, {{10, 32, 50}, {10, 28, 50}, {10, 28, 46}, {10, 32, 50}}},
      {2535, {{10, 32, 50, 68, 86, 104, 122, 140, 158}, {10, 28, 50, 68, 86, 104, 122, 140, 158}}},
  };
  for (const Case& c : cases) {
    // Stopping sends the highlight back to the first dot, which the expected frames of the next
    // case rely on.
    indic.stopNow();
    indic.Width(c.width);
    indic.StartNow();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      if (f > 0) user.advanceClock(indic.Interval());
      const auto [xs, highlighted] = squares(indic);
      EXPECT_EQ(xs, c.frames[f]) << c.width << " twips, frame " << f;
      EXPECT_EQ(highlighted, static_cast<int>(f % c.frames[0].size())) << c.width << " twips, frame " << f;
    }
  }
}

TEST_F(IndicatorTest, DotsColoursAndRowHeight) {
  indic.StartNow();
  ASSERT_GE(indic.boxes().size(), 2u);
  EXPECT_EQ(indic.boxes()[0], (Box{10, 4, 17, 11, kRed, kYellow})) << "13 px high: the row is at 6";
  EXPECT_EQ(indic.boxes()[1], (Box{32, 6, 35, 9, kBlue, kBlue}));
  // The row is at the height less 7.5, halves to the even neighbour.
  const std::pair<forms::Twips, int32_t> rows[] = {{180, 4}, {210, 6}, {225, 8}, {195, 6}};
  // 180 twips are 12 px, and 12 - 7.5 = 4.5 goes to 4; 225 twips are 15 px, and 7.5 goes to 8.
  for (const auto& [height, row] : rows) {
    indic.stopNow();
    indic.Height(height);
    indic.StartNow();
    EXPECT_EQ(indic.boxes()[1].Y1, row) << height;
  }
  // The last height set is 195 twips, or 13 px, and the border shape is 2 px less.
  EXPECT_EQ(indic.Shape1.Width(), 167);
  EXPECT_EQ(indic.Shape1.Height(), 11);
}

TEST_F(IndicatorTest, NarrowedWhileRunningTheHighlightStartsOver) {
  indic.StartNow();
  // Five ticks bring the highlight to the sixth dot, while 210 twips leave room for just one. The
  // first narrow frame still looks further right and draws no highlight; the frame after it starts
  // again at 0.
  for (int i = 0; i < 5; ++i) user.advanceClock(120);
  indic.Width(210);
  user.advanceClock(120);
  EXPECT_EQ(squares(indic).second, -1) << "this frame has no highlight: it lay past the last square";
  user.advanceClock(120);
  EXPECT_EQ(squares(indic).second, 0);
}

TEST_F(IndicatorTest, ScrollBarsGetLighterFromRightToLeft) {
  indic.ScrollColor(kRed);
  indic.VisualEffect(1);
  indic.StartNow();
  // Going left, green rises by 60 a bar and blue by 70. Red is already at its limit of 255.
  const forms::Color light = 255 + 60 * 256 + 70 * 65536;
  const forms::Color lighter = 255 + 120 * 256 + 140 * 65536;
  // The first box has the button face colour, and the bars follow from left to right with the pure
  // ScrollColor last. A tick moves the boxes 8 px to the right.
  EXPECT_THAT(indic.boxes(), ElementsAre(Box{0, 2, 24, 9, forms::vbButtonFace, forms::vbButtonFace},
                                         Box{8, 2, 14, 10, lighter, lighter}, Box{17, 2, 23, 10, light, light},
                                         Box{26, 2, 32, 10, kRed, kRed}));
  user.advanceClock(120);
  EXPECT_EQ(indic.boxes()[0].X1, 8);
  EXPECT_EQ(indic.boxes()[1].X1, 16);
}

TEST_F(IndicatorTest, ScrollColoursFollowOnlyAtTheirNextComputation) {
  // Effect 2 draws scroll bars too, but setting it does not compute their colours, whereas setting
  // 1 does.
  indic.VisualEffect(2);
  indic.StartNow();
  EXPECT_EQ(indic.boxes()[3].Fill, forms::vbBlack) << "never computed: black";
  indic.stopNow();
  indic.VisualEffect(1);  // computes from ScrollColor 0
  indic.ScrollColor(kBlue);
  indic.StartNow();
  EXPECT_EQ(indic.boxes()[3].Fill, forms::vbBlack) << "a new ScrollColor waits for the next computation";
  EXPECT_EQ(indic.ForeColor(), kRed);  // reading ForeColor computes them
  user.advanceClock(120);
  EXPECT_EQ(indic.boxes()[3].Fill, kBlue);
  // From 0xFF0000 the leftmost bar gains 120 in red and green, and blue stays capped at 255.
  EXPECT_EQ(indic.boxes()[1].Fill, 120 + 120 * 256 + 255 * 65536);
}

TEST_F(IndicatorTest, ScrollWrapsOncePastTheWidth) {
  indic.Width(300);  // 20 px
  indic.VisualEffect(1);
  indic.StartNow();
  std::vector<int32_t> bars;
  for (int i = 0; i < 4; ++i) {
    bars.push_back(indic.boxes()[1].X1);
    user.advanceClock(120);
  }
  // The first bar is still drawn at 24, past the 20 px of the control; only the tick after that
  // brings it back to 0.
  EXPECT_THAT(bars, ElementsAre(8, 16, 24, 0));
}

TEST_F(IndicatorTest, ColourPartsTakeTheRawBits) {
  const std::tuple<int32_t, int16_t, int16_t, int16_t> cases[] = {
      {0xFF0000, 0, 0, 255},
      {0x123456, 0x56, 0x34, 0x12},
      {static_cast<int32_t>(0x80000012u), 18, 0, 0},
  };
  // The top byte plays no part, even when it makes the value negative: 0x80000012 gives red 0x12,
  // which is 18, and no green or blue.
  for (const auto& [rgb, r, g, b] : cases) {
    EXPECT_EQ(Indicator::GetRed(rgb), r);
    EXPECT_EQ(Indicator::GetGreen(rgb), g);
    EXPECT_EQ(Indicator::GetBlue(rgb), b);
  }
}

TEST_F(IndicatorTest, StatesFromStartThroughPauseToStop) {
  // Tick reaches the host only while this is set; the end of the test clears it and checks that
  // the count stands still.
  indic.RaiseTicK = true;
  indic.PauseNow();
  indic.ResumeNow();
  EXPECT_FALSE(indic.Timer1.Enabled()) << "pause and resume do nothing while idle";
  indic.StartNow();
  indic.StartNow();
  EXPECT_EQ(indic.clearCount(), 1) << "a second StartNow draws no second first frame";
  EXPECT_TRUE(indic.Timer1.Enabled());
  // 360 ms at 120 ms a tick are three ticks.
  user.advanceClock(360);
  EXPECT_EQ(indic.RunTimeInterval(), 360);
  EXPECT_EQ(host->ticks, 3);
  indic.PauseNow();
  EXPECT_TRUE(indic.running());
  EXPECT_FALSE(indic.Timer1.Enabled());
  // Time that passes during a pause counts neither as ticks nor as run time, so the tick after
  // resuming gives 360 + 120 = 480.
  user.advanceClock(1000);
  EXPECT_EQ(host->ticks, 3);
  indic.ResumeNow();
  user.advanceClock(120);
  EXPECT_EQ(indic.RunTimeInterval(), 480);
  indic.PauseNow();
  const int32_t highlight = squares(indic).second;
  indic.StartNow();  // afresh from pause: run time reset, highlight kept
  EXPECT_EQ(indic.RunTimeInterval(), 0);
  EXPECT_EQ(squares(indic).second, highlight + 1);
  indic.stopNow();
  EXPECT_FALSE(indic.running());
  EXPECT_FALSE(indic.Timer1.Enabled());
  EXPECT_TRUE(indic.boxes().empty());
  indic.RaiseTicK = false;
  indic.StartNow();
  user.advanceClock(120);
  indic.stopNow();
  EXPECT_EQ(indic.RunTimeInterval(), 120) << "stopNow keeps the run time";
  // The four are three ticks before the first pause and one after resuming.
  EXPECT_EQ(host->ticks, 4) << "no Tick while RaiseTicK is False";
}

TEST_F(IndicatorTest, EveryPropertySetReportsItsKey) {
  indic.FillColor(1);
  indic.ForeColor(2);
  indic.Interval(50);
  indic.DotColor(3);
  indic.VisualEffect(1);
  indic.ScrollColor(4);
  indic.BorderStyle(1);
  indic.Backcolor(5);
  indic.BorderColor(6);
  // The names reported are the keys used in the property bag, so the setter Backcolor reports
  // "BackColor".
  EXPECT_THAT(user.headless().reportedKeys(indic),
              ElementsAre("FillColor", "ForeColor", "Interval", "DotColor", "VisualEffect", "ScrollColor",
                          "BorderStyle", "BackColor", "BorderColor"));
  EXPECT_EQ(indic.Timer1.Interval(), 50);
  EXPECT_EQ(indic.Shape1.BorderColor(), 6u);
}

TEST_F(IndicatorTest, BorderStyleSwitchesBetweenSurfaceBorderAndShape) {
  const std::tuple<int32_t, int16_t, bool> cases[] = {{1, 1, false}, {2, 0, true}, {0, 0, false}};
  for (const auto& [style, surface, shape] : cases) {
    indic.BorderStyle(style);
    // The qualified call reads the border of the control's surface; the indicator's own
    // BorderStyle hides that method and returns the style that was set.
    EXPECT_EQ(indic.UserControl::BorderStyle(), surface) << style;
    EXPECT_EQ(indic.Shape1.Visible(), shape) << style;
  }
  // Style 2 is set first so that a visible shape can show that the unknown value 3 is stored
  // without switching anything.
  indic.BorderStyle(2);
  indic.BorderStyle(3);
  EXPECT_EQ(indic.BorderStyle(), 3);
  EXPECT_TRUE(indic.Shape1.Visible()) << "other values change nothing else";
}

TEST(IndicatorPersistence, ANewlyPlacedControlStoresOnlyWhatDiffersFromTheDefaults) {
  forms::ScriptedUser user;
  auto host = forms::theForm<FrmHost>();
  forms::PropertyBag bag;
  // A newly placed control starts with yellow, red and black here, while a ForeColor missing from
  // the bag is read as vbButtonText. Such starting values must be written, or they would be lost
  // on loading.
  host->Indic.saveProperties(bag);
  using Entry = std::pair<std::string, forms::PropertyBag::Value>;
  EXPECT_THAT(bag.entries(),
              ElementsAre(Entry{"FillColor", 0xFFFF}, Entry{"ForeColor", 0xFF}, Entry{"ScrollColor", 0}));
}

TEST(IndicatorPersistence, RoundTripInTableOrderWithKeysWithoutCase) {
  forms::ScriptedUser user;
  auto host = forms::theForm<FrmHost>();
  Indicator& a = host->Indic;
  a.FillColor(0x010203);
  a.ForeColor(0x040506);
  a.Interval(75);
  a.DotColor(0x070809);
  a.ScrollColor(0x00FF00);
  a.VisualEffect(1);
  a.BorderStyle(2);
  a.Backcolor(0x0A0B0C);
  a.BorderColor(0x0D0E0F);
  forms::PropertyBag bag;
  a.saveProperties(bag);
  std::vector<std::string> keys;
  for (const auto& e : bag.entries()) keys.push_back(e.first);
  EXPECT_THAT(keys, ElementsAreArray({"FillColor", "ForeColor", "Interval", "DotColor", "VisualEffect", "ScrollColor",
                                      "BorderStyle", "BackColor", "BorderColor"}));

  gStored = &bag;
  auto stored = forms::theForm<FrmStored>();
  gStored = nullptr;
  Indicator& b = stored->Indic;
  EXPECT_EQ(b.FillColor(), 0x010203u);
  EXPECT_EQ(b.ForeColor(), 0x040506u);
  EXPECT_EQ(b.Interval(), 75);
  EXPECT_EQ(b.DotColor(), 0x070809u);
  EXPECT_EQ(b.VisualEffect(), 1);
  EXPECT_EQ(b.ScrollColor(), 0x00FF00u);
  EXPECT_EQ(b.BorderStyle(), 2);
  EXPECT_TRUE(b.Shape1.Visible());
  EXPECT_EQ(b.Backcolor(), 0x0A0B0Cu);
  EXPECT_EQ(b.BorderColor(), 0x0D0E0Fu);
  b.StartNow();
  EXPECT_EQ(b.boxes()[3].Fill, 0x00FF00u) << "reading computed the scroll colours";

  forms::PropertyBag lower;
  // The last argument is the default, and a value equal to it would not be stored, so each of
  // these differs from it.
  lower.WriteProperty("visualeffect", 1, 0);
  lower.WriteProperty("scrollcolor", 0x0000FF, 0xFF0000);
  lower.WriteProperty("borderstyle", 1, 0);
  // The first form is unloaded so that theForm builds a new one, which then reads the second bag.
  stored->Unload();
  gStored = &lower;
  auto again = forms::theForm<FrmStored>();
  gStored = nullptr;
  EXPECT_EQ(again->Indic.VisualEffect(), 1);
  EXPECT_EQ(again->Indic.ScrollColor(), 0x0000FFu);
  EXPECT_EQ(again->Indic.UserControl::BorderStyle(), 1);
  EXPECT_EQ(again->Indic.ForeColor(), forms::vbButtonText) << "a missing key reads its default";
}

}  // namespace
}  // namespace kelmora::indicator
