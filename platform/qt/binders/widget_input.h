#pragma once

#include <functional>
#include <memory>

#include "platform/forms/element.h"

class QObject;
class QWidget;

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class QtBackend;
class TwipScale;

// What a control's widget reports the user's input through. Copied into the
// widget's signal handlers; it outlives neither the backend nor the form's
// window.
class WidgetInput {
 public:
  WidgetInput(QtBackend& backend, forms::Control& control, std::shared_ptr<bool> loaded);

  forms::Control& control() const { return *control_; }
  const TwipScale& scale() const;
  // The form is still loaded: input may have unloaded it (and dropped it).
  bool loaded() const { return *loaded_; }
  // A signal of the widget is the user's input only while the form is
  // loaded and the widget is not being set from the model.
  bool live() const;
  // Runs the model's code for one input.
  void run(const std::function<void()>& work) const;
  // After input: the focus goes where the model put it.
  void after() const;
  // Sets the widget from the model: its signals meanwhile are not input.
  void quietly(const std::function<void()>& work) const;
  // Shows the model's property again (the model refused or changed the input).
  void show(QWidget* widget, forms::Property property) const;
  // Another object of the widget that stands for the control (its input
  // and mouse reach the control); `watch` also takes its input events.
  void claim(const QObject* part) const;
  void watch(QObject* part) const;

 private:
  QtBackend* backend_;
  forms::Control* control_;
  std::shared_ptr<bool> loaded_;
};

}  // namespace kelmora::qt
