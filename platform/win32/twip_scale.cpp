/*
 * Converts between twips and pixels, rounding to the nearest whole unit: at 96 dpi, 22 twips
 * become 1 pixel and 23 become 2.
 */
#include "platform/win32/twip_scale.h"

#include <windows.h>

#include <cmath>

namespace kelmora::win32 {

int TwipScale::toPixels(forms::Twips twips) const {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / 1440.0));
}

forms::Twips TwipScale::toTwips(int pixels) const {
  return static_cast<forms::Twips>(std::lround(static_cast<double>(pixels) * 1440.0 / dpi_));
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  // Falls back to 96 so that toTwips has a nonzero divisor.
  return dpi > 0 ? dpi : 96;
}

}  // namespace kelmora::win32
