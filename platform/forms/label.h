/*
 * Holds the state of four simple controls. Each constructor takes a Design, and all but Frame copy
 * its values into fields. Where a property can be set later, the setter stores the value and then
 * calls changed(), so whoever is told already reads the new one.
 */
#pragma once

#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace kelmora::forms {

class Label : public Control {
 public:
  struct Design {
    int16_t Alignment = 0;  // 0 left, 1 right, 2 centre
    bool BackStyleOpaque = true;
  };
  Label(const ControlSite& site, const Design& design)
      : Control(ControlKind::Label, site), alignment_(design.Alignment), opaque_(design.BackStyleOpaque) {}

  int16_t Alignment() const { return alignment_; }
  bool BackStyleOpaque() const { return opaque_; }

 private:
  int16_t alignment_;
  bool opaque_;
};

class Frame : public Control {
 public:
  // The Design is accepted for a uniform constructor shape, but nothing is read from it.
  Frame(const ControlSite& site, const Design&) : Control(ControlKind::Frame, site) {}
};

class Image : public Control {
 public:
  struct Design {
    PicturePtr Picture{};
    bool Stretch = false;
  };
  Image(const ControlSite& site, const Design& design)
      : Control(ControlKind::Image, site), picture_(design.Picture), stretch_(design.Stretch) {}

  const PicturePtr& Picture() const { return picture_; }
  // There is no comparison with the old picture, so assigning the same one again still reports a
  // change.
  void Picture(PicturePtr value) {
    picture_ = std::move(value);
    changed(Property::Picture);
  }
  bool Stretch() const { return stretch_; }

 private:
  PicturePtr picture_{};
  bool stretch_;
};

class Shape : public Control {
 public:
  struct Design {
    int16_t Shape = 0;  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle
    int16_t BorderWidth = 1;
    Color BorderColor = vbWindowText;
  };
  // Fields are filled directly, so construction itself calls no changed().
  Shape(const ControlSite& site, const Design& design)
      : Control(ControlKind::Shape, site),
        shape_(design.Shape),
        borderWidth_(design.BorderWidth),
        borderColor_(design.BorderColor) {}

  // C++ reserves a member function named Shape for the constructor, hence the different name.
  int16_t ShapeKind() const { return shape_; }
  int16_t BorderWidth() const { return borderWidth_; }
  Color BorderColor() const { return borderColor_; }
  void BorderColor(Color value) {
    borderColor_ = value;
    changed(Property::Appearance);
  }

 private:
  int16_t shape_;
  int16_t borderWidth_;
  Color borderColor_;
};

}  // namespace kelmora::forms
