#pragma once

#include <QWidget>
#include <memory>

#include "platform/forms/label.h"
#include "platform/forms/user_control.h"
#include "platform/qt/geometry.h"

namespace kelmora::qt {

// The face of a user control: its background, border and the boxes its code
// drew since the last Cls, in the surface's scale.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(forms::UserControl& control, const TwipScale& scale, QWidget* parent);
  int64_t paints() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::weak_ptr<forms::Form> form_;
  forms::UserControl& control_;
  const TwipScale& scale_;
  int64_t paints_ = 0;
};

// A shape control: rectangle, square, oval, circle or rounded rectangle.
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(forms::Shape& shape, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::weak_ptr<forms::Form> form_;
  forms::Shape& shape_;
};

// One surface unit in twips: 15 for a pixel scale, else 1.
double twipsPerUnit(const forms::UserControl& control);

}  // namespace kelmora::qt
