/*
 * Keeps a host's controls in two parallel lists, one owning and one of plain pointers for lookup
 * and walking, both in declaration order.
 */
#include "platform/forms/control_host.h"

#include "platform/core/ascii.h"
#include "platform/forms/user_control.h"

namespace kelmora::forms {

ControlHost::~ControlHost() = default;

void ControlHost::releaseControls() {
  // The plain pointers go first, so a lookup made while controls are being destroyed finds
  // nothing.
  arrays_.clear();
  controls_.clear();
  // Last declared first, as members are destroyed.
  while (!owned_.empty()) owned_.pop_back();
}

void ControlHost::adopt(std::unique_ptr<Control> control) {
  // The count before insertion, so tab order starts out as declaration order: 0, 1, 2.
  control->tabIndex_ = static_cast<int16_t>(controls_.size());
  controls_.push_back(control.get());
  owned_.push_back(std::move(control));
}

Control* ControlHost::findControl(std::string_view name, int16_t index) const {
  for (Control* c : controls_)
    if (c->Index() == index && core::equalsNoCase(c->Name(), name)) return c;
  return nullptr;
}

void ControlHost::forEachControl(const std::function<void(Control&)>& visit) const {
  for (Control* c : controls_) {
    visit(*c);
    if (const auto* inner = dynamic_cast<const UserControl*>(c)) inner->forEachControl(visit);
  }
}

}  // namespace kelmora::forms
