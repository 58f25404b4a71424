/*
 * Turns the model's colours, fonts and pictures into GDI handles and pixels. The cache makes a
 * font or brush on first request, returns the same handle afterwards and deletes it in its
 * destructor, so callers only borrow these handles. Pictures are not cached: makeIcon keeps the
 * alpha channel for the system to use, while drawPicture blends it away before drawing.
 */
#include "platform/win32/gdi_resources.h"

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace kelmora::win32 {

COLORREF toColorRef(forms::Color color) {
  // The high bit marks a system colour, whose index is the low byte: 0x8000000F asks for index 15.
  // Otherwise red is the low byte, so 0x0000FF is pure red.
  if ((color & 0x80000000u) != 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return RGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

GdiCache::~GdiCache() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  for (auto& [colour, brush] : brushes_) DeleteObject(brush);
}

HFONT GdiCache::font(const std::string& name, int pointSize, bool bold) {
  const int size = pointSize > 0 ? pointSize : 8;
  const std::string face = name.empty() ? "MS Sans Serif" : name;
  // The reference is the map's own slot, null when new. A failed creation leaves it null, so the
  // next request tries again.
  HFONT& font = fonts_[{face, size, bold}];
  if (font) return font;
  LOGFONTW lf{};
  // A negative height means character height, without internal leading: 8 points at 96 dpi give
  // -11.
  lf.lfHeight = -MulDiv(size, dpi_, 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring wide = toWide(face);
  // The structure starts zeroed and the last character is left alone, so a cut name still ends in
  // NUL.
  wcsncpy(lf.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
  font = CreateFontIndirectW(&lf);
  return font;
}

HBRUSH GdiCache::brush(COLORREF colour) {
  HBRUSH& brush = brushes_[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

namespace {

// The picture's rows as a top-down 32-bit DIB; pixels are 0xAARRGGBB,
// which is the DIB's byte order B G R A.
BITMAPINFO dibInfo(const forms::Picture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.Width;
  // A negative height puts the first row at the top.
  info.bmiHeader.biHeight = -picture.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

HICON makeIcon(const forms::Picture& picture) {
  if (picture.Width <= 0 || picture.Height <= 0) return nullptr;
  BITMAPINFO info = dibInfo(picture);
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!colour) return nullptr;
  std::copy(picture.Pixels.begin(), picture.Pixels.end(), static_cast<uint32_t*>(bits));
  // The alpha channel decides; the mask only has to exist.
  const std::vector<uint8_t> zeros(static_cast<size_t>(((picture.Width + 15) / 16) * 2 * picture.Height), 0);
  HBITMAP mask = CreateBitmap(picture.Width, picture.Height, 1, 1, zeros.data());
  ICONINFO icon{TRUE, 0, 0, mask, colour};
  HICON handle = CreateIconIndirect(&icon);
  // CreateIconIndirect copies both bitmaps, so they are released here whether or not it succeeded.
  DeleteObject(mask);
  DeleteObject(colour);
  return handle;
}

void drawPicture(HDC dc, const forms::Picture& picture, const RECT& dest, COLORREF background, bool stretch) {
  if (picture.Width <= 0 || picture.Height <= 0) return;
  const uint32_t br = GetRValue(background), bg = GetGValue(background), bb = GetBValue(background);
  std::vector<uint32_t> blended(picture.Pixels.size());
  for (size_t i = 0; i < blended.size(); ++i) {
    const uint32_t p = picture.Pixels[i];
    const uint32_t a = p >> 24;
    // Alpha 255 keeps the picture's value and 0 the background's; with alpha 128, 255 over 0 gives
    // 128.
    const auto mix = [a](uint32_t over, uint32_t under) { return (over * a + under * (255 - a)) / 255; };
    blended[i] = (mix((p >> 16) & 0xFF, br) << 16) | (mix((p >> 8) & 0xFF, bg) << 8) | mix(p & 0xFF, bb);
  }
  BITMAPINFO info = dibInfo(picture);
  const int width = stretch ? static_cast<int>(dest.right - dest.left) : picture.Width;
  const int height = stretch ? static_cast<int>(dest.bottom - dest.top) : picture.Height;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, dest.left, dest.top, width, height, 0, 0, picture.Width, picture.Height, blended.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace kelmora::win32
