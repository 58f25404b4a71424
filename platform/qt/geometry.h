#pragma once

#include <QColor>
#include <QPalette>

#include "platform/forms/constants.h"

namespace kelmora::qt {

// Converts the toolkit's twips to device pixels at a given resolution
// (1440 twips per inch).
class TwipScale {
 public:
  explicit TwipScale(double dotsPerInch = 96.0) : dpi_(dotsPerInch) {}
  double dotsPerInch() const { return dpi_; }
  int toPixels(forms::Twips twips) const;
  forms::Twips toTwips(int pixels) const;

 private:
  double dpi_;
};

// An OLE colour (0x00BBGGRR, or 0x800000nn for a system colour) as Qt's,
// system colours taken from `palette`.
QColor toQColor(forms::Color color, const QPalette& palette);

}  // namespace kelmora::qt
