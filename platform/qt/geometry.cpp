#include "platform/qt/geometry.h"

#include <cmath>

namespace kelmora::qt {

int TwipScale::toPixels(forms::Twips twips) const {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi_ / 1440.0));
}

forms::Twips TwipScale::toTwips(int pixels) const {
  return static_cast<forms::Twips>(std::lround(static_cast<double>(pixels) * 1440.0 / dpi_));
}

QColor toQColor(forms::Color color, const QPalette& palette) {
  if ((color & 0x80000000u) == 0)
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
  // The system colours the windows use, by their index.
  switch (color & 0xFF) {
    case 0x01: return palette.color(QPalette::Window);           // desktop
    case 0x02: return palette.color(QPalette::Highlight);        // active title bar
    case 0x05: return palette.color(QPalette::Base);             // window background
    case 0x08: return palette.color(QPalette::Text);             // window text
    case 0x09: return palette.color(QPalette::HighlightedText);  // title bar text
    case 0x0D: return palette.color(QPalette::Highlight);        // highlight
    case 0x0E: return palette.color(QPalette::HighlightedText);  // highlight text
    case 0x0F: return palette.color(QPalette::Button);           // button face
    case 0x10: return palette.color(QPalette::Mid);              // button shadow
    case 0x11: return palette.color(QPalette::PlaceholderText);  // grey text
    case 0x12: return palette.color(QPalette::ButtonText);       // button text
    case 0x14: return palette.color(QPalette::Light);            // 3D highlight
    case 0x18: return palette.color(QPalette::ToolTipBase);      // info background
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace kelmora::qt
