#include "ide/late_bound/late_bound_objects.h"

namespace kelmora::ide::late {

// The VB6 IDE's designers list their controls in VBControls; the VBA
// editor's designer is a forms-library UserForm, whose list is Controls.
std::shared_ptr<ide::VBControls> LateDesigner::VBControls() {
  if (host_ == HostKind::Vba) return wrap<LateUserFormControls>(designer_.get("Controls"));
  return wrap<LateVBControls>(designer_.get("VBControls"));
}

int32_t LateVBControls::Count() const { return controls_.get("Count").toInt32(); }

std::shared_ptr<VBControl> LateVBControls::Item(int32_t index) {
  return wrap<LateVBControl>(controls_.get("Item", {index}));
}

std::string LateVBControl::ClassName() const { return control_.get("ClassName").toString(); }
std::string LateVBControl::ProgId() const { return control_.get("ProgID").toString(); }

std::shared_ptr<ide::Properties> LateVBControl::Properties() {
  return wrap<LateProperties>(control_.get("Properties"));
}

int32_t LateProperties::Count() const { return properties_.get("Count").toInt32(); }

std::shared_ptr<Property> LateProperties::Item(int32_t index) {
  return wrap<LateProperty>(properties_.get("Item", {index}));
}

// Unlike the command bars' lookup by name, this one lets the error for an unknown name reach the
// caller.
std::shared_ptr<Property> LateProperties::Item(std::string_view name) {
  return wrap<LateProperty>(properties_.get("Item", {com::Variant(name)}));
}

std::string LateProperty::Name() const { return property_.get("Name").toString(); }
// Whatever type the property holds, callers get its text form.
std::string LateProperty::Value() const { return property_.get("Value").toString(); }

}  // namespace kelmora::ide::late
