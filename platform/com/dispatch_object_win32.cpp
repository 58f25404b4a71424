/*
 * Calls the members of an automation object by name. The public calls differ in the flags they
 * hand to invoke, which gets the DISPID from idOf, lays out the arguments as IDispatch wants them
 * and raises when the call fails. object() goes through get() and wraps the resulting pointer.
 */
#include "platform/com/dispatch_object_win32.h"

#include <algorithm>
#include <utility>

#include "platform/com/dispatch_error_win32.h"
#include "platform/core/ansi_text_win32.h"
#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

[[noreturn]] void raiseNothing() {
  throw core::RuntimeError(core::err::kObjectVariableNotSet, "Object variable or With block variable not set");
}

}  // namespace

DispatchObject::DispatchObject(ComPtr<IDispatch> object)
    : object_(std::move(object)), ids_(std::make_shared<std::map<std::string, DISPID, std::less<>>>()) {
  // idOf and invoke use object_ without testing it, relying on this check.
  if (!object_) raiseNothing();
}

DISPID DispatchObject::idOf(std::string_view name) const {
  if (const auto found = ids_->find(name); found != ids_->end()) return found->second;
  std::wstring wide = core::wideFromAnsi(name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) {
    EXCEPINFO none{};
    raiseDispatchError(hr, none, name);
  }
  // Only successful lookups are kept; a name that failed has raised above and is asked for again
  // next time.
  ids_->emplace(std::string(name), id);
  return id;
}

Variant DispatchObject::invoke(std::string_view name, WORD flags, std::vector<Variant> args, bool isPut) const {
  const DISPID id = idOf(name);
  // IDispatch takes the arguments last to first.
  std::reverse(args.begin(), args.end());
  std::vector<VARIANT> raw;
  raw.reserve(args.size());
  // These are plain struct copies that own nothing; args keeps strings and objects alive until
  // Invoke has returned.
  for (auto& arg : args) raw.push_back(arg.raw());
  DISPID putId = DISPID_PROPERTYPUT;
  // A property put must name its new value with DISPID_PROPERTYPUT. Named arguments come first in
  // the array, which is where the reversal puts the last argument, the value.
  DISPPARAMS params{raw.data(), isPut ? &putId : nullptr, static_cast<UINT>(raw.size()), isPut ? 1u : 0u};
  Variant result;
  EXCEPINFO info{};
  UINT argError = 0;
  const HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, isPut ? nullptr : &result.raw(),
                                     &info, &argError);
  if (FAILED(hr)) raiseDispatchError(hr, info, name);
  return result;
}

Variant DispatchObject::get(std::string_view name, const std::vector<Variant>& args) const {
  // The calling syntax does not tell a property from a method, so both flags are given and the
  // object picks.
  return invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, false);
}

void DispatchObject::call(std::string_view name, const std::vector<Variant>& args) const {
  invoke(name, DISPATCH_METHOD, args, false);
}

void DispatchObject::put(std::string_view name, const Variant& value) const {
  invoke(name, DISPATCH_PROPERTYPUT, {value}, true);
}

void DispatchObject::putRef(std::string_view name, const Variant& value) const {
  invoke(name, DISPATCH_PROPERTYPUTREF, {value}, true);
}

DispatchObject DispatchObject::object(std::string_view name, const std::vector<Variant>& args) const {
  ComPtr<IDispatch> result = get(name, args).toDispatch();
  if (!result) raiseNothing();
  return DispatchObject(std::move(result));
}

}  // namespace kelmora::com
