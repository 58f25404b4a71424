#include <array>
#include <string_view>

#include "ide/ide_errors.h"
#include "ide/late_bound/late_bound_objects.h"
#include "platform/com/variant_win32.h"
#include "platform/core/ascii.h"

namespace kelmora::ide::late {

namespace {

// What a UserForm's control answers itself of what a VB6 control keeps in
// its Properties; Index is not among them (a UserForm has no control arrays).
constexpr std::array<std::string_view, 2> kDirectProperties = {"Name", "HelpContextID"};

class DirectProperty final : public Property {
 public:
  DirectProperty(DispatchObject control, std::string_view name) : control_(std::move(control)), name_(name) {}
  std::string Name() const override { return std::string(name_); }
  std::string Value() const override { return control_.get(name_).toString(); }

 private:
  DispatchObject control_;
  std::string_view name_;
};

class DirectProperties final : public Properties {
 public:
  explicit DirectProperties(DispatchObject control) : control_(std::move(control)) {}
  int32_t Count() const override { return static_cast<int32_t>(kDirectProperties.size()); }
  std::shared_ptr<Property> Item(int32_t index) override {
    if (index < 1 || index > Count()) raiseBadIndex("Properties", index);
    return std::make_shared<DirectProperty>(control_, kDirectProperties[static_cast<size_t>(index - 1)]);
  }
  std::shared_ptr<Property> Item(std::string_view name) override {
    for (std::string_view known : kDirectProperties)
      if (core::equalsNoCase(known, name)) return std::make_shared<DirectProperty>(control_, known);
    raiseNotFound("Properties", name);
  }

 private:
  DispatchObject control_;
};

// The name of an object's type: IDispatch::GetTypeInfo, then the type's own
// documentation (ITypeInfo::GetDocumentation with MEMBERID_NIL), as the
// automation documentation describes for naming an object's class.
std::string typeNameOf(IDispatch* object) {
  ITypeInfo* info = nullptr;
  const HRESULT got = object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info);
  if (FAILED(got) || info == nullptr) raiseNoObject("the control gives no type information");
  BSTR name = nullptr;
  const HRESULT named = info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
  info->Release();
  if (FAILED(named)) raiseNoObject("the control's type has no name");
  std::string text = com::ansiFromBstr(name);
  ::SysFreeString(name);
  return text;
}

}  // namespace

std::string LateUserFormControl::ClassName() const { return typeNameOf(control_.get()); }

std::shared_ptr<ide::Properties> LateUserFormControl::Properties() {
  return std::make_shared<DirectProperties>(control_);
}

int32_t LateUserFormControls::Count() const { return controls_.get("Count").toInt32(); }

std::shared_ptr<VBControl> LateUserFormControls::Item(int32_t index) {
  // The forms library's Controls count from 0 (its documentation of the
  // collection's Item); the model's count from 1.
  return wrap<LateUserFormControl>(controls_.get("Item", {index - 1}));
}

}  // namespace kelmora::ide::late
