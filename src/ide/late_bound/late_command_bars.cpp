#include "ide/late_bound/late_bound_objects.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide::late {

int32_t LateCommandBars::Count() const { return bars_.get("Count").toInt32(); }

std::shared_ptr<CommandBar> LateCommandBars::Item(int32_t index) {
  return wrap<LateCommandBar>(bars_.get("Item", {index}));
}

// Every RuntimeError in this lookup ends as nullptr, whatever its number, so callers must test the
// result. The overload by index lets the error through.
std::shared_ptr<CommandBar> LateCommandBars::Item(std::string_view name) {
  try {
    return wrap<LateCommandBar>(bars_.get("Item", {com::Variant(name)}));
  } catch (const core::RuntimeError&) {
    return nullptr;  // the command bars raise for a name they do not have; here that is nothing
  }
}

std::shared_ptr<CommandBar> LateCommandBars::Add(std::string_view name) {
  return wrap<LateCommandBar>(bars_.get("Add", {com::Variant(name)}));
}

std::string LateCommandBar::Name() const { return bar_.get("Name").toString(); }

std::shared_ptr<CommandBarControls> LateCommandBar::Controls() {
  return wrap<LateCommandBarControls>(bar_.get("Controls"));
}

void LateCommandBar::Delete() { bar_.call("Delete"); }

int32_t LateCommandBarControls::Count() const { return controls_.get("Count").toInt32(); }

std::shared_ptr<CommandBarControl> LateCommandBarControls::Item(int32_t index) {
  return wrap<LateCommandBarControl>(controls_.get("Item", {index}));
}

// The type goes to the IDE as given, so the IDE decides which kinds of control it accepts.
std::shared_ptr<CommandBarControl> LateCommandBarControls::Add(int32_t type) {
  return wrap<LateCommandBarControl>(controls_.get("Add", {type}));
}

std::string LateCommandBarControl::Caption() const { return control_.get("Caption").toString(); }
void LateCommandBarControl::Caption(std::string_view caption) { control_.put("Caption", com::Variant(caption)); }
void LateCommandBarControl::Delete() { control_.call("Delete"); }
std::string LateCommandBarControl::Tag() const { return control_.get("Tag").toString(); }
void LateCommandBarControl::Tag(std::string_view tag) { control_.put("Tag", com::Variant(tag)); }

void LateCommandBarControl::Execute() { control_.call("Execute"); }
std::shared_ptr<CommandBar> LateCommandBarControl::Parent() { return wrap<LateCommandBar>(control_.get("Parent")); }

}  // namespace kelmora::ide::late
