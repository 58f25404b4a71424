#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/variant_win32.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {

// An object reached by late binding: members called by name through its
// IDispatch, as VB calls an Object variable. Each member's DISPID is looked
// up once per object (GetIDsOfNames) and kept. Arguments are given in the
// order of the member's declaration. Failures raise RuntimeError with the
// object's own number and description (raiseDispatchError).
class DispatchObject {
 public:
  // Raises 91 "Object variable or With block variable not set" for Nothing.
  explicit DispatchObject(ComPtr<IDispatch> object);

  // A property read or a method call that returns a value: VB's `x = obj.Name(args)`.
  Variant get(std::string_view name, const std::vector<Variant>& args = {}) const;
  // A method call whose value is not used: VB's `obj.Name args`.
  void call(std::string_view name, const std::vector<Variant>& args = {}) const;
  // `obj.Name(args) = value`, and `Set obj.Name = value` for putRef.
  void put(std::string_view name, const Variant& value) const;
  void putRef(std::string_view name, const Variant& value) const;

  // The object that a member gives; raises 91 when it gives Nothing.
  DispatchObject object(std::string_view name, const std::vector<Variant>& args = {}) const;

  IDispatch* get() const { return object_.get(); }

 private:
  DISPID idOf(std::string_view name) const;
  Variant invoke(std::string_view name, WORD flags, std::vector<Variant> args, bool isPut) const;

  ComPtr<IDispatch> object_;
  // Shared by the copies of this object, so a copy does not look names up again.
  std::shared_ptr<std::map<std::string, DISPID, std::less<>>> ids_;
};

}  // namespace kelmora::com
