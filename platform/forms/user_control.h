#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/control_host.h"
#include "platform/forms/property_bag.h"

namespace kelmora::forms {

// One box drawn on a surface, in its scale units, corners included.
struct Box {
  int32_t X1, Y1, X2, Y2;
  Color Outline;
  std::optional<Color> Fill{};  // absent: not filled (transparent fill style)
  bool operator==(const Box&) const = default;
};

enum class BoxStyle {
  B,   // outlined in the given colour, filled with FillColor when FillStyle is solid
  BF,  // filled solid with the given colour
};

// A user control: a control of the system's own, with a drawing surface and
// controls of its own inside. Derive from it (with `using
// UserControl::UserControl;`), declare the inner controls with add() like a
// form does, override the UserControl_ events. Geometry of the inner
// controls and of the drawing is in the surface's ScaleMode (twips until set).
class UserControl : public Control, public ControlHost {
 public:
  struct Design {
    const PropertyBag* Stored = nullptr;  // the host's stored properties; none: newly placed
  };
  UserControl(const ControlSite& site, const Design& design);
  ~UserControl() override;

  Form& form() const override { return Control::form(); }

  // Surface
  int16_t ScaleMode() const { return scaleMode_; }
  void ScaleMode(int16_t value) { scaleMode_ = value; }
  int32_t ScaleWidth() const;
  int32_t ScaleHeight() const;
  int16_t FillStyle() const { return fillStyle_; }
  void FillStyle(int16_t value) { fillStyle_ = value; }
  Color FillColor() const { return fillColor_; }
  void FillColor(Color value);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t value);
  int32_t CurrentX() const { return currentX_; }

  void Cls();
  // VB's Line (x1, y1)-(x2, y2), color, B or BF. The drawing position then
  // stands at (x2, y2).
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color, BoxStyle style);

  // The boxes drawn since the last Cls: what the face shows now.
  const std::vector<Box>& boxes() const { return boxes_; }
  // How often the face was cleared (each frame of an animation starts so).
  int32_t clearCount() const { return clearCount_; }

  // Whether the control is a tab stop (a passive face sets it false).
  bool CanGetFocus() const { return canGetFocus_; }
  void CanGetFocus(bool value) { canGetFocus_ = value; }
  bool takesFocus() const override { return canGetFocus_; }

  // Persistence
  void PropertyChanged(std::string_view key);
  // Asks the control to store its properties (the host window being saved).
  void saveProperties(PropertyBag& bag) { UserControl_WriteProperties(bag); }

 protected:
  virtual void UserControl_Initialize() {}
  virtual void UserControl_InitProperties() {}
  virtual void UserControl_ReadProperties(PropertyBag& /*PropBag*/) {}
  virtual void UserControl_WriteProperties(PropertyBag& /*PropBag*/) {}
  virtual void UserControl_Resize() {}

  Form& siteForm() override { return Control::form(); }
  Control* siteContainer() override { return this; }
  void sited() override;
  void onResized() override { UserControl_Resize(); }

 private:
  const PropertyBag* stored_;
  int16_t scaleMode_ = vbTwips;
  int16_t fillStyle_ = vbFSTransparent;
  Color fillColor_ = vbBlack;
  int16_t borderStyle_ = 0;
  int32_t currentX_ = 0;
  std::vector<Box> boxes_;
  int32_t clearCount_ = 0;
  bool canGetFocus_ = true;
};

}  // namespace kelmora::forms
