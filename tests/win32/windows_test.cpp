// The shared windows and the busy indicator on the native backend.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "controls/indicator/indicator.h"
#include "tests/win32/win32_fixture.h"
#include "windows/frm_abt.h"
#include "windows/frm_error.h"

namespace kelmora::win32::testing {
namespace {

// A window that hosts the busy indicator, as the wizards do.
class FrmBusy : public forms::Form {
 public:
  // Sizes are in twips. At 96 dpi, with 15 twips to the pixel, 3000 by 1200 is 200 by 80 pixels.
  FrmBusy() : Form({.Name = "FrmBusy", .Caption = "Working", .Width = 3000, .Height = 1200}) {}
  indicator::Indicator& Indic = add<indicator::Indicator>({.Name = "Indic",
                                                           .Left = 120,
                                                           .Top = 240,
                                                           .Width = indicator::Indicator::kDefaultWidth,
                                                           .Height = indicator::Indicator::kDefaultHeight});
};

// An icon's colour pixels, top row first.
std::vector<uint32_t> iconPixels(HICON icon) {
  // GetIconInfo hands out new copies of both bitmaps, which are deleted below; the icon stays with
  // its owner. A null or unreadable icon gives an empty vector, so the caller must check for that
  // before comparing: two empty results would be equal.
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  BITMAPINFO format{};
  // The negative height asks for rows from the top down. At 32 bits a row needs no padding, so
  // width times height elements hold the whole picture.
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) * static_cast<size_t>(bitmap.bmHeight));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return pixels;
}

HICON iconOf(HWND window) { return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)); }

class Win32Windows : public Win32Test {};

TEST_F(Win32Windows, AboutBoxHasNoTitleBarAndClosesOnAClick) {
  auto abt = forms::theForm<windows::frmAbt>();
  abt->AboutPicture(forms::LoadResPicture(104, forms::vbResIcon));
  abt->setWarning(" Warning: Author can not be held responsible for any code loss.", 0x800080, 0xFFFFFF);
  // The steps are queued before Show because a modal Show does not return until the box is closed.
  // The condition tests the handle first, since there is no native window until the box is shown.
  user.waitUntil("the about box", [&] { return backend.window(*abt) && IsWindowVisible(backend.window(*abt)); })
      .call([&] {
        HWND box = backend.window(*abt);
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask
        // lets a box with a plain border pass.
        EXPECT_NE(GetWindowLongPtrW(box, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "no title bar";
        EXPECT_EQ(textOf(backend.handle(abt->Label2)), "Version 1.0.7");
        EXPECT_TRUE(IsWindowVisible(backend.handle(abt->LblWarn)));
        lookAt(box, "frmAbt");
      })
      .click(at(abt->Label2));
  abt->Show(forms::vbModal);
  EXPECT_FALSE(abt->IsLoaded());
}

TEST_F(Win32Windows, ErrorListClosesByItsAccessKey) {
  auto list = forms::theForm<windows::FrmError>();
  list->List1.AddItem("Tab On Line: 3");
  list->List1.AddItem("Error On Line: 12");
  list->Label1.Caption("Total 2 errors detected..");
  // Alt+C is the access key of the button captioned "&Close". The key goes to the native window,
  // so the script first waits until a top-level window with that title exists.
  user.waitUntil("the error list", [] { return topWindow("Error List") != nullptr; })
      .call([&] {
        // Asks the native list box rather than the form's model, which shows that entries added
        // before Show reached the control.
        EXPECT_EQ(SendMessageW(backend.handle(list->List1), LB_GETCOUNT, 0, 0), 2);
        lookAt(topWindow("Error List"), "FrmError");
      })
      .key('C', NativeUser::kAlt);
  list->Show(forms::vbModal);
  EXPECT_FALSE(list->IsLoaded());
}

TEST_F(Win32Windows, ErrorListCarriesTheIconOfTheWindowItIsShownOver) {
  auto busy = forms::theForm<FrmBusy>();
  busy->Icon(forms::LoadResPicture(104, forms::vbResIcon));  // the formatter's
  busy->Show();
  auto list = forms::theForm<windows::FrmError>();
  user.waitUntil("the error list", [] { return topWindow("Error List") != nullptr; })
      .call([&] {
        // Compares pixels, not handles, because two icons with the same picture may have different
        // handles.
        const std::vector<uint32_t> own = iconPixels(iconOf(topWindow("Error List")));
        EXPECT_FALSE(own.empty()) << "no icon of its own";
        EXPECT_EQ(own, iconPixels(iconOf(backend.window(*busy))));
      })
      .key('C', NativeUser::kAlt);
  list->Show(forms::vbModal);
  EXPECT_FALSE(list->IsLoaded());
}

TEST_F(Win32Windows, IndicatorPaintsItsBoxesWithGdi) {
  auto busy = forms::theForm<FrmBusy>();
  busy->Show();
  HWND face = backend.handle(busy->Indic);
  ASSERT_NE(face, nullptr);
  // 2535 x 195 twips: 169 x 13 pixels at 96 dpi, 211 x 16 at 120, 254 x 20 at 144.
  struct Size {
    int dpi, width, height;
  };
  // Sizes are rounded to the nearest pixel: 2535 twips at 120 dpi are 211.25, so 211, and 195
  // twips at 144 dpi are 19.5, so 20.
  const Size kSizes[] = {{96, 169, 13}, {120, 211, 16}, {144, 254, 20}};
  const auto size =
      std::find_if(std::begin(kSizes), std::end(kSizes), [&](const Size& s) { return s.dpi == backend.scale().dpi(); });
  ASSERT_NE(size, std::end(kSizes)) << "no size known at " << backend.scale().dpi() << " dpi";
  RECT r;
  GetClientRect(face, &r);
  EXPECT_EQ(r.right, size->width);
  EXPECT_EQ(r.bottom, size->height);
  busy->Indic.StartNow();
  // The form is shown modeless, so the queued wait is played by user.run(). More than two clears
  // mean that the animation has gone through several frames.
  user.waitUntil("frames", [&] { return busy->Indic.clearCount() > 2; });
  user.run();
  ASSERT_FALSE(busy->Indic.boxes().empty());
  // Has a pending WM_PAINT handled at once, so that GetPixel reads what the indicator has painted.
  UpdateWindow(face);
  const forms::Box& box = busy->Indic.boxes().back();
  HDC dc = GetDC(face);
  // The indicator draws in pixels of 15 twips, the screen's may be smaller.
  const auto px = [&](int32_t units) {
    // At 144 dpi, 10 units are 150 twips and so 15 screen pixels.
    return backend.scale().toPixels(static_cast<forms::Twips>(units * forms::kTwipsPerPixel));
  };
  // The corner at X2, Y1 lies on the box's outline, so it must show the outline colour and not the
  // fill.
  const COLORREF shown = GetPixel(dc, px(box.X2), px(box.Y1));
  ReleaseDC(face, dc);
  EXPECT_EQ(shown, toColorRef(box.Outline));
  lookAt(backend.window(*busy), "Indicator");
  busy->Indic.stopNow();
}

}  // namespace
}  // namespace kelmora::win32::testing
