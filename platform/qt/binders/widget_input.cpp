/*
 * Links a widget's signal handlers to the backend and the control. Copies share one loaded flag,
 * so a handler sees that the form was unloaded even while its own input is still running. A
 * handler calls live(), then run(), then after().
 */
#include "platform/qt/binders/widget_input.h"

#include <QObject>

#include "platform/forms/form.h"
#include "platform/forms/guarded.h"
#include "platform/qt/qt_backend.h"

namespace kelmora::qt {

WidgetInput::WidgetInput(QtBackend& backend, forms::Control& control, std::shared_ptr<bool> loaded)
    : backend_(&backend), control_(&control), loaded_(std::move(loaded)) {}

const TwipScale& WidgetInput::scale() const { return backend_->scale(); }

bool WidgetInput::live() const { return *loaded_ && !backend_->syncing_; }

void WidgetInput::run(const std::function<void()>& work) const { forms::guarded(*backend_, work); }

// The control is reached only while the form is loaded, because the input just handled may have
// unloaded it.
void WidgetInput::after() const {
  if (*loaded_) backend_->syncFocus(control_->form());
}

void WidgetInput::quietly(const std::function<void()>& work) const {
  // While this flag is set live() answers false, so handlers drop the signals that the work
  // causes.
  backend_->syncing_ = true;
  work();
  backend_->syncing_ = false;
}

void WidgetInput::show(QWidget* widget, forms::Property property) const {
  quietly([&] { backend_->apply(*control_, widget, property); });
}

void WidgetInput::claim(const QObject* part) const { backend_->controls_[part] = control_; }

void WidgetInput::watch(QObject* part) const {
  claim(part);
  part->installEventFilter(backend_->filter_.get());
}

}  // namespace kelmora::qt
