/*
 * Runs a user control's start-up and records what is drawn on its surface. Siting calls the
 * overridable events in a fixed order: initialize, then read or init properties, then resize.
 * Drawing calls only add boxes to a list and report a change.
 */
#include "platform/forms/user_control.h"

#include <cmath>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"

namespace kelmora::forms {

UserControl::UserControl(const ControlSite& site, const Design& design)
    : Control(ControlKind::UserControl, site), stored_(design.Stored) {}

// Called in the destructor body, while this object's members still exist.
UserControl::~UserControl() { releaseControls(); }

void UserControl::sited() {
  UserControl_Initialize();
  if (stored_) {
    // The event takes a bag it may modify, so it gets a copy and the host's stays unchanged.
    PropertyBag bag = *stored_;
    UserControl_ReadProperties(bag);
  } else {
    UserControl_InitProperties();
  }
  // The bag belongs to the host, so the pointer is not kept past siting.
  stored_ = nullptr;
  UserControl_Resize();
}

int32_t UserControl::ScaleWidth() const {
  if (scaleMode_ != vbPixels) return width_;
  return static_cast<int32_t>(std::lround(static_cast<double>(width_) / kTwipsPerPixel));
}

int32_t UserControl::ScaleHeight() const {
  if (scaleMode_ != vbPixels) return height_;
  return static_cast<int32_t>(std::lround(static_cast<double>(height_) / kTwipsPerPixel));
}

void UserControl::FillColor(Color value) {
  fillColor_ = value;
  changed(Property::Appearance);
}

void UserControl::BorderStyle(int16_t value) {
  borderStyle_ = value;
  changed(Property::Appearance);
}

void UserControl::Cls() {
  boxes_.clear();
  currentX_ = 0;
  ++clearCount_;
  changed(Property::Surface);
}

void UserControl::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color, BoxStyle style) {
  // BF fills with the line colour, whatever FillStyle and FillColor say.
  if (style == BoxStyle::BF) boxes_.push_back(Box{x1, y1, x2, y2, color, color});
  else
    boxes_.push_back(
        Box{x1, y1, x2, y2, color, fillStyle_ == vbFSSolid ? std::optional<Color>(fillColor_) : std::nullopt});
  currentX_ = x2;
  changed(Property::Surface);
}

void UserControl::PropertyChanged(std::string_view key) { backend().userControlPropertyChanged(*this, key); }

}  // namespace kelmora::forms
