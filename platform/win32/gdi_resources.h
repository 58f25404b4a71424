#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/forms/constants.h"
#include "platform/forms/picture.h"

namespace kelmora::win32 {

// An OLE colour as GDI draws it; system colours (0x800000nn) by their index.
COLORREF toColorRef(forms::Color color);

// Fonts and brushes made once per look and kept until the backend goes.
class GdiCache {
 public:
  explicit GdiCache(int dotsPerInch) : dpi_(dotsPerInch) {}
  ~GdiCache();
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  // VB's font of that name, size in points and weight.
  HFONT font(const std::string& name, int pointSize, bool bold);
  HBRUSH brush(COLORREF colour);

 private:
  int dpi_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
  std::map<COLORREF, HBRUSH> brushes_;
};

// A window icon or button image of the picture; the caller destroys it.
HICON makeIcon(const forms::Picture& picture);

// Draws the picture into `dest` over `background` (its transparent pixels
// show the background); stretched to fill or at its own size.
void drawPicture(HDC dc, const forms::Picture& picture, const RECT& dest, COLORREF background, bool stretch);

}  // namespace kelmora::win32
