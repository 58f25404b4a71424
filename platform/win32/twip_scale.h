#pragma once

#include "platform/forms/constants.h"

namespace kelmora::win32 {

// Twips to pixels at the screen's resolution (1440 twips an inch).
class TwipScale {
 public:
  explicit TwipScale(int dotsPerInch) : dpi_(dotsPerInch) {}
  int dpi() const { return dpi_; }
  int toPixels(forms::Twips twips) const;
  forms::Twips toTwips(int pixels) const;

 private:
  int dpi_;
};

// The resolution of the screen the windows show on.
int screenDpi();

}  // namespace kelmora::win32
