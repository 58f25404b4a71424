/*
 * Checks what forms use besides windows and input: application data, icon resources, pictures, the
 * mouse pointer, the property bag and the drawing surface of user controls. Where a box, pointer
 * or window is involved, a ScriptedUser is created first and gives the answers or the headless
 * backend that records what happened. The picture and property bag tests call the code directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/core/runtime_error.h"
#include "tests/forms/test_window.h"
#include "tests/support/forms/scripted_user.h"

namespace kelmora::forms::testing {
namespace {

using ::testing::ElementsAre;

TEST(Services, AppInformationAndDefaultTitle) {
  ScriptedUser user;
  EXPECT_EQ(App().ProductName, "Vantrel");
  EXPECT_EQ(App().Title, "Kelmora");
  // The three parts are folded into one number, so version 1.0.7 gives 107.
  EXPECT_EQ(App().Major * 100 + App().Minor * 10 + App().Revision, 107);
  // Answers without a title fit a box of any title and are used in the order queued.
  user.answer(vbOK).answer(vbCancel);
  EXPECT_EQ(MsgBox("one"), vbOK);
  EXPECT_EQ(MsgBox("two", vbOKCancel | vbExclamation, "Given"), vbCancel);
  EXPECT_EQ(user.boxes()[0].Title, "Kelmora");
  EXPECT_EQ(user.boxes()[1].Title, "Given");
  EXPECT_EQ(user.boxes()[1].Icon(), vbExclamation);
}

TEST(Services, IconResourcesAreDistinctPictures) {
  std::set<std::vector<uint32_t>> seen;
  for (const int32_t id : {101, 102, 104}) {
    const PicturePtr icon = LoadResPicture(id, vbResIcon);
    ASSERT_TRUE(icon) << id;
    EXPECT_EQ(icon->ResourceId, id);
    EXPECT_EQ(icon->Width, 32);
    EXPECT_EQ(icon->Height, 32);
    EXPECT_EQ(icon->Pixels.size(), 32u * 32u);
    // The top byte is nonzero where something is drawn; an empty pixel is 0 as a whole.
    EXPECT_NE(icon->pixel(16, 16) >> 24, 0u) << id << " is drawn in its middle";
    seen.insert(icon->Pixels);
  }
  EXPECT_EQ(seen.size(), 3u);
  // 103 has no icon, and 101 exists as an icon but not as a bitmap.
  EXPECT_THROW(LoadResPicture(103, vbResIcon), core::RuntimeError);
  EXPECT_THROW(LoadResPicture(101, vbResBitmap), core::RuntimeError);
}

TEST(Services, PictureArtMapsItsPaletteAndRefusesFaults) {
  // At scale 2 each character covers 2 by 2 pixels. Pixel (1, 1) thus lies in the first "a", (2,
  // 1) in the "." beside it, which stays 0, and (3, 3) in the second "a".
  const PicturePtr p = pictureFromArt({"a.", ".a"}, {{'a', 0xFF112233}}, 2);
  EXPECT_EQ(p->Width, 4);
  EXPECT_EQ(p->pixel(1, 1), 0xFF112233u);
  EXPECT_EQ(p->pixel(2, 1), 0u);
  EXPECT_EQ(p->pixel(3, 3), 0xFF112233u);
  // The first call uses "b", which has no palette entry; the second has rows of unequal length.
  EXPECT_THROW(pictureFromArt({"ab"}, {{'a', 1}}), core::RuntimeError);
  EXPECT_THROW(pictureFromArt({"aa", "a"}, {{'a', 1}}), core::RuntimeError);
}

TEST(Services, MousePointerChangesAreSeenByTheBackend) {
  ScriptedUser user;
  Screen().MousePointer(vbHourglass);
  Screen().MousePointer(vbDefault);
  EXPECT_THAT(user.headless().mousePointers(), ElementsAre(vbHourglass, vbDefault));
  EXPECT_EQ(Screen().MousePointer(), vbDefault);
}

TEST(Services, PropertyBagKeepsWriteOrderSkipsDefaultsAndIgnoresCase) {
  PropertyBag bag;
  bag.WriteProperty("Interval", 120, 120);
  bag.WriteProperty("DotColor", 5, 0);
  bag.WriteProperty("Name", std::string("x"), std::string());
  bag.WriteProperty("dotcolor", 7, 0);  // the same key replaces
  ASSERT_EQ(bag.entries().size(), 2u);
  // DotColor was written first, but replacing it moves it behind Name. Interval equals its default
  // and is not stored, so reading it gives the default passed in.
  EXPECT_EQ(bag.entries()[0].first, "Name");
  EXPECT_EQ(bag.ReadProperty("DOTCOLOR", 0), 7);
  EXPECT_EQ(bag.ReadProperty("Interval", 120), 120);
  EXPECT_EQ(bag.ReadProperty("name", "?"), "x");
  // The stored value is a string, and the integer default asks for a number.
  EXPECT_THROW(bag.ReadProperty("Name", 0), core::RuntimeError);
}

// A user control that draws one frame on demand.
class Face : public UserControl {
 public:
  using UserControl::UserControl;
  int resizes = 0;

 private:
  // The pixel scale makes sizes and coordinates read as pixels, and the solid yellow fill is what
  // an outlined box gets inside.
  void UserControl_Initialize() override {
    ScaleMode(vbPixels);
    FillStyle(vbFSSolid);
    FillColor(vbYellow);
  }
  void UserControl_Resize() override { ++resizes; }
};

class FrmFace : public Form {
 public:
  FrmFace() : Form({.Name = "FrmFace"}) {}
  Face& Pic = add<Face>({.Name = "Pic", .Width = 1500, .Height = 300});
};

TEST(Services, UserControlSurfaceRecordsBoxesInPixels) {
  ScriptedUser user;
  auto win = theForm<FrmFace>();
  Face& face = win->Pic;
  // Sizes are set in twips, 15 to a pixel: 1500 by 300 gives 100 by 20.
  EXPECT_EQ(face.ScaleWidth(), 100);
  EXPECT_EQ(face.ScaleHeight(), 20);
  EXPECT_EQ(face.resizes, 1);
  // Style B outlines in the given colour and fills with FillColor, while BF uses the given colour
  // for both. The drawing position moves to the end point, here x = 5.
  face.Line(1, 2, 5, 6, vbRed, BoxStyle::B);
  EXPECT_EQ(face.CurrentX(), 5);
  face.Line(7, 2, 9, 4, vbBlue, BoxStyle::BF);
  EXPECT_THAT(face.boxes(), ElementsAre(Box{1, 2, 5, 6, vbRed, vbYellow}, Box{7, 2, 9, 4, vbBlue, vbBlue}));
  face.Cls();
  EXPECT_TRUE(face.boxes().empty());
  EXPECT_EQ(face.clearCount(), 1);
  face.Width(3000);
  EXPECT_EQ(face.resizes, 2);
  EXPECT_EQ(face.ScaleWidth(), 200);
}

}  // namespace
}  // namespace kelmora::forms::testing
