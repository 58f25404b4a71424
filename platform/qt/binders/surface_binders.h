#pragma once

#include "platform/qt/binders/widget_binder.h"

namespace kelmora::qt {

// A shape: drawn by a widget of our own.
class ShapeBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
};

// A user control: its drawing surface.
class UserControlBinder final : public WidgetBinder {
 public:
  QWidget* create(const WidgetInput& input, QWidget* parent) const override;
  bool clicksByPointer() const override { return true; }
};

}  // namespace kelmora::qt
