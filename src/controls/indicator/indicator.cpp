/*
 * Draws a small animated busy face, driven by a timer. StartNow resets the counters and draws the
 * first frame at once; each tick then draws the next frame, adds to the run time and, if asked,
 * raises Tick. The effect number picks the drawing routine, and both routines share one counter
 * with different meanings. Properties are saved and restored through a property bag, and the bar
 * colours are derived from the scroll colour rather than saved.
 */
#include "controls/indicator/indicator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/forms/services.h"

namespace kelmora::indicator {

namespace {

// Persistence keys and defaults, in the order they are written and read.
constexpr int32_t kFillColorDefault = 0;
// System colours have their top bit set, so they are negative as signed 32-bit values; asColor
// converts them back on reading.
constexpr int32_t kForeColorDefault = static_cast<int32_t>(forms::vbButtonText);
constexpr int32_t kIntervalDefault = 120;
// Red is the low byte, so this is pure blue.
constexpr int32_t kDotColorDefault = 0xFF0000;
constexpr int32_t kVisualEffectDefault = 0;
constexpr int32_t kScrollColorDefault = 0xFF0000;
constexpr int32_t kBorderStyleDefault = 0;
constexpr int32_t kBackColorDefault = static_cast<int32_t>(forms::vbButtonFace);
constexpr int32_t kBorderColorDefault = static_cast<int32_t>(forms::vbActiveTitleBar);

int32_t asLong(forms::Color c) { return static_cast<int32_t>(c); }
forms::Color asColor(int32_t v) { return static_cast<forms::Color>(v); }

}  // namespace

void Indicator::UserControl_Initialize() {
  // The face as designed: red outline and yellow interior for the highlight.
  UserControl::ForeColor(forms::vbRed);
  FillStyle(forms::vbFSSolid);
  UserControl::FillColor(forms::vbYellow);
  UserControl::BackColor(forms::vbButtonFace);
  UserControl::BorderStyle(0);
  CanGetFocus(false);  // a face to look at, not a tab stop
  mDotColor = 0xFF0000;
  Timer1.Tick = [this] { Timer1_Timer(); };
}

void Indicator::UserControl_Resize() {
  // Pixels must be set before the height is read. A height of 13 gives 5.5 and so row 6; a height
  // of 12 gives 4.5 and so row 4.
  ScaleMode(forms::vbPixels);
  // Halves go to the even neighbour.
  mDotRowY = static_cast<int32_t>(std::nearbyint(ScaleHeight() - 7.5));
  Shape1.Move(1, 1, ScaleWidth() - 2, ScaleHeight() - 2);
}

// Keys and defaults must agree with UserControl_ReadProperties, where a missing key takes the
// default given there.
void Indicator::UserControl_WriteProperties(forms::PropertyBag& PropBag) {
  PropBag.WriteProperty("FillColor", asLong(UserControl::FillColor()), kFillColorDefault);
  PropBag.WriteProperty("ForeColor", asLong(UserControl::ForeColor()), kForeColorDefault);
  PropBag.WriteProperty("Interval", Timer1.Interval(), kIntervalDefault);
  PropBag.WriteProperty("DotColor", asLong(mDotColor), kDotColorDefault);
  PropBag.WriteProperty("VisualEffect", mEffect, kVisualEffectDefault);
  PropBag.WriteProperty("ScrollColor", asLong(mScrollColor), kScrollColorDefault);
  // The control's own field is saved, not the base's border: style 2 is drawn by Shape1 with the
  // base at 0, which would read back as no border.
  PropBag.WriteProperty("BorderStyle", mBorderStyle, kBorderStyleDefault);
  PropBag.WriteProperty("BackColor", asLong(UserControl::BackColor()), kBackColorDefault);
  PropBag.WriteProperty("BorderColor", asLong(Shape1.BorderColor()), kBorderColorDefault);
}

void Indicator::UserControl_ReadProperties(forms::PropertyBag& PropBag) {
  UserControl::FillColor(asColor(PropBag.ReadProperty("FillColor", kFillColorDefault)));
  UserControl::ForeColor(asColor(PropBag.ReadProperty("ForeColor", kForeColorDefault)));
  Timer1.Interval(PropBag.ReadProperty("Interval", kIntervalDefault));
  mDotColor = asColor(PropBag.ReadProperty("DotColor", kDotColorDefault));
  mEffect = PropBag.ReadProperty("VisualEffect", kVisualEffectDefault);
  mScrollColor = asColor(PropBag.ReadProperty("ScrollColor", kScrollColorDefault));
  mBorderStyle = PropBag.ReadProperty("BorderStyle", kBorderStyleDefault);
  UserControl::BackColor(asColor(PropBag.ReadProperty("BackColor", kBackColorDefault)));
  Shape1.BorderColor(asColor(PropBag.ReadProperty("BorderColor", kBorderColorDefault)));
  // The bar colours are not in the bag, so they are rebuilt here, after both the effect and the
  // scroll colour have been read.
  if (mEffect == 1) SetScrollColors();
  // Styles above 1 are drawn by Shape1 in place of the base's border; a negative style leaves both
  // as they are.
  if (mBorderStyle > 1) {
    UserControl::BorderStyle(0);
    Shape1.Visible(true);
  } else if (mBorderStyle >= 0) {
    applyBorder(mBorderStyle);
  }
}

void Indicator::applyBorder(int32_t style) {
  // Callers pass only 0 or 1, so the narrowing loses nothing.
  UserControl::BorderStyle(static_cast<int16_t>(style));
  Shape1.Visible(false);
}

void Indicator::StartNow() {
  // A second call while the timer runs changes nothing. After PauseNow the timer is off, so this
  // call starts afresh with a run time of 0, whereas ResumeNow keeps it.
  if (Timer1.Enabled()) return;
  Timer1.Enabled(true);
  mRunning = true;
  mRunTime = 0;
  mCounter = 0;
  if (mEffect == 0) DrawDots();
  else DrawScroll();
}

void Indicator::stopNow() {
  Timer1.Enabled(false);
  mRunning = false;
  mHighlight = 0;
  // Pending events are handled before the face is cleared, so a frame drawn by one of them is
  // wiped too. The run time is kept and can be read until the next StartNow.
  forms::DoEvents();
  Cls();
}

void Indicator::PauseNow() {
  // mRunning stays true during a pause; that is how ResumeNow tells a paused indicator from a
  // stopped one, which it leaves alone.
  if (mRunning) Timer1.Enabled(false);
}

void Indicator::ResumeNow() {
  if (mRunning) Timer1.Enabled(true);
}

void Indicator::Timer1_Timer() {
  if (mEffect == 0) DrawDots();
  else DrawScroll();
  // From here on errors are ignored: a run time past the 32-bit range stays where it was.
  if (mRunTime <= std::numeric_limits<int32_t>::max() - Timer1.Interval()) mRunTime += Timer1.Interval();
  // Tick comes after the frame and the addition, so a handler reads a RunTimeInterval that
  // includes this tick.
  if (!RaiseTicK) return;
  try {
    Tick.raise();
  } catch (const std::exception&) {
    // ignored, as every error after the frame is
  }
}

void Indicator::DrawDots() {
  Cls();
  // Here the counter is the number of squares drawn so far. The loop tests its width at the end,
  // so at least one square is drawn, however narrow the control.
  mCounter = 0;
  ScaleMode(forms::vbPixels);
  int32_t x = 10;
  FillStyle(forms::vbFSSolid);
  do {
    if (mCounter == mHighlight)
      Line(x, mDotRowY - 2, x + 7, mDotRowY + 5, UserControl::ForeColor(), forms::BoxStyle::B);
    else Line(x, mDotRowY, x + 3, mDotRowY + 3, mDotColor, forms::BoxStyle::BF);
    mCounter += 1;
    // Line leaves CurrentX at its end point, so the step depends on the square: from x = 10 a
    // small one leads to 28, the highlighted one to 32.
    x = CurrentX() + 15;
  } while (x <= ScaleWidth() - 5);
  Refresh();
  mHighlight = static_cast<int16_t>(mHighlight + 1);
  // Past the last square (the control was narrowed while running) starts over too.
  if (mHighlight >= mCounter) mHighlight = 0;
}

void Indicator::DrawScroll() {
  try {
    // Here the counter is the left edge of the first bar. It grows by 8 until it passes the width,
    // then returns to 0: at a width of 169 it goes 168, 176, 0.
    mPrevX = mCounter;
    if (mCounter <= ScaleWidth()) mCounter += 8;
    else mCounter = 0;
    Cls();
    Line(mPrevX, 2, mPrevX + 24, ScaleHeight() - 4, UserControl::BackColor(), forms::BoxStyle::BF);
    for (int32_t i = 0; i < 3; ++i)
      Line(mCounter + 9 * i, 2, mCounter + 9 * i + 6, ScaleHeight() - 3, mScrollColors[static_cast<size_t>(i)],
           forms::BoxStyle::BF);
  } catch (const std::exception&) {
    // a frame that cannot be drawn is skipped
  }
  forms::DoEvents();
}

void Indicator::SetScrollColors() {
  if (mEffect != 1) return;
  // The rightmost bar has the full colour and the two behind it are lighter. 0xFF0000 gives
  // 0xFF3C3C for the middle bar and 0xFF7878 for the left one.
  mScrollColors[2] = mScrollColor;
  mScrollColors[1] = LightenColor(mScrollColors[2]);
  mScrollColors[0] = LightenColor(mScrollColors[1]);
}

forms::Color Indicator::LightenColor(forms::Color colour) const {
  // The cap at 255 keeps a bright part from carrying into the next colour's byte when the parts
  // are put together again.
  const auto part = [](int32_t value, uint8_t delta) { return std::min(255, value + delta); };
  const int32_t raw = asLong(colour);
  const int32_t red = part(GetRed(raw), mDelta[0]);
  const int32_t green = part(GetGreen(raw), mDelta[1]);
  const int32_t blue = part(GetBlue(raw), mDelta[2]);
  return asColor(red + 256 * green + 65536 * blue);
}

void Indicator::VisualEffect(int32_t newEff) {
  // The effect is stored first because SetScrollColors tests it and does nothing unless it is 1.
  mEffect = newEff;
  PropertyChanged("VisualEffect");
  SetScrollColors();
}

void Indicator::ScrollColor(forms::Color newCol) {
  mScrollColor = newCol;
  PropertyChanged("ScrollColor");
}

void Indicator::FillColor(forms::Color value) {
  UserControl::FillColor(value);
  PropertyChanged("FillColor");
}

forms::Color Indicator::ForeColor() {
  const forms::Color colour = UserControl::ForeColor();
  SetScrollColors();
  return colour;
}

void Indicator::ForeColor(forms::Color value) {
  UserControl::ForeColor(value);
  PropertyChanged("ForeColor");
}

void Indicator::Interval(int32_t value) {
  Timer1.Interval(value);
  PropertyChanged("Interval");
}

void Indicator::DotColor(forms::Color value) {
  mDotColor = value;
  PropertyChanged("DotColor");
}

void Indicator::BorderStyle(int32_t value) {
  mBorderStyle = value;
  PropertyChanged("BorderStyle");
  if (value == 0 || value == 1) {
    applyBorder(value);
  } else if (value == 2) {
    UserControl::BorderStyle(0);
    Shape1.Visible(true);
  }
}

void Indicator::Backcolor(forms::Color value) {
  UserControl::BackColor(value);
  PropertyChanged("BackColor");
}

void Indicator::BorderColor(forms::Color value) {
  Shape1.BorderColor(value);
  PropertyChanged("BorderColor");
}

}  // namespace kelmora::indicator
