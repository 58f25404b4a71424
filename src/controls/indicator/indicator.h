#pragma once

#include <array>
#include <cstdint>

#include "platform/forms/event.h"
#include "platform/forms/label.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"

namespace kelmora::indicator {

namespace forms = kelmora::forms;

// The busy indicator: between StartNow and stopNow a timer redraws its
// face, either as a row of small squares with one larger highlighted square
// moving along (VisualEffect 0), or as three bars of graded colour sliding
// to the right (any other VisualEffect). Windows place it as `Indic`:
//   indicator::Indicator& Indic = add<indicator::Indicator>(
//       {.Name = "Indic", .Left = 120, .Top = 240,
//        .Width = indicator::kDefaultWidth, .Height = indicator::kDefaultHeight});
class Indicator : public forms::UserControl {
 public:
  using UserControl::UserControl;

  // The size of a newly placed control, in twips.
  static constexpr forms::Twips kDefaultWidth = 2535;
  static constexpr forms::Twips kDefaultHeight = 195;

  // Raise Tick on every timer tick.
  bool RaiseTicK = false;

  void StartNow();
  void stopNow();
  int32_t VisualEffect() const { return mEffect; }
  void VisualEffect(int32_t newEff);
  forms::Color ScrollColor() const { return mScrollColor; }
  void ScrollColor(forms::Color newCol);
  forms::Color FillColor() const { return UserControl::FillColor(); }
  void FillColor(forms::Color value);
  // Reading it also recomputes the scroll colours.
  forms::Color ForeColor();
  void ForeColor(forms::Color value);
  int32_t Interval() const { return Timer1.Interval(); }
  void Interval(int32_t value);
  forms::Color DotColor() const { return mDotColor; }
  void DotColor(forms::Color value);
  int32_t BorderStyle() const { return mBorderStyle; }
  void BorderStyle(int32_t value);
  void PauseNow();
  void ResumeNow();
  int32_t RunTimeInterval() const { return mRunTime; }
  forms::Color Backcolor() const { return UserControl::BackColor(); }
  void Backcolor(forms::Color value);
  static int16_t GetRed(int32_t RgbVal) { return static_cast<int16_t>(RgbVal & 0xFF); }
  static int16_t GetGreen(int32_t RgbVal) { return static_cast<int16_t>((RgbVal >> 8) & 0xFF); }
  static int16_t GetBlue(int32_t RgbVal) { return static_cast<int16_t>((RgbVal >> 16) & 0xFF); }
  forms::Color BorderColor() const { return Shape1.BorderColor(); }
  void BorderColor(forms::Color value);

  forms::Event<> Tick;

  // Between StartNow and stopNow (paused included).
  bool running() const { return mRunning; }

  forms::Timer& Timer1 = add<forms::Timer>({.Name = "Timer1"}, {.Interval = 120, .Enabled = false});
  forms::Shape& Shape1 = add<forms::Shape>({.Name = "Shape1", .Visible = false},
                                           {.Shape = 0, .BorderWidth = 1, .BorderColor = forms::vbActiveTitleBar});

 private:
  void UserControl_Initialize() override;
  void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
  void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;
  void UserControl_Resize() override;
  void Timer1_Timer();

  void DrawDots();
  void DrawScroll();
  void SetScrollColors();
  forms::Color LightenColor(forms::Color colour) const;
  void applyBorder(int32_t style);

  int32_t mBorderStyle = 0;
  int32_t mEffect = 0;
  forms::Color mScrollColor = 0;
  forms::Color mDotColor = 0;
  bool mRunning = false;
  int32_t mRunTime = 0;
  int32_t mDotRowY = 0;
  int16_t mHighlight = 0;
  int32_t mCounter = 0;
  int32_t mPrevX = 0;
  std::array<uint8_t, 3> mDelta = {60, 60, 70};
  std::array<forms::Color, 3> mScrollColors = {0, 0, 0};
};

}  // namespace kelmora::indicator
