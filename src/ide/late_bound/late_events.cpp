#include <algorithm>

#include "ide/late_bound/command_bar_events_interface.h"
#include "ide/late_bound/late_bound_objects.h"
#include "ide/late_bound/late_object_of.h"

namespace kelmora::ide::late {

namespace {

// A Boolean argument by reference, or nullptr when the caller passed it by value.
VARIANT_BOOL* byRefBool(VARIANT& arg) { return arg.vt == (VT_BOOL | VT_BYREF) ? arg.pboolVal : nullptr; }

bool boolOf(VARIANT& arg) { return com::dereferenced(arg).toBool(); }

void raiseClick(const ClickHandler& handler, DISPPARAMS& params) {
  if (params.cArgs != kCommandBarClickArgs) return;
  // Arguments arrive last to first.
  VARIANT& control = params.rgvarg[2];
  VARIANT& handledArg = params.rgvarg[1];
  VARIANT& cancelArg = params.rgvarg[0];
  bool handled = boolOf(handledArg);
  bool cancelDefault = boolOf(cancelArg);
  handler(wrap<LateCommandBarControl>(com::Variant(control)), handled, cancelDefault);
  if (auto* out = byRefBool(handledArg)) *out = handled ? VARIANT_TRUE : VARIANT_FALSE;
  if (auto* out = byRefBool(cancelArg)) *out = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

LateCommandBarEvents::LateCommandBarEvents(DispatchObject events)
    : events_(std::move(events)), subscriptions_(std::make_shared<Subscriptions>()) {}

EventConnection LateCommandBarEvents::Connect(ClickHandler handler) {
  auto subscription = std::make_shared<com::EventSubscription>(
      events_.get(), kCommandBarEventsIid, [handler = std::move(handler)](DISPID id, DISPPARAMS& params) {
        if (id == kCommandBarClickId) raiseClick(handler, params);
      });
  subscriptions_->push_back(subscription);
  const std::weak_ptr<Subscriptions> list = subscriptions_;
  const com::EventSubscription* key = subscription.get();
  return EventConnection(list, [list, key] {
    if (const auto held = list.lock()) std::erase_if(*held, [key](const auto& s) { return s.get() == key; });
  });
}

std::shared_ptr<ide::CommandBarEvents> LateEvents::CommandBarEvents(const std::shared_ptr<CommandBarControl>& control) {
  if (!control)
    throw core::RuntimeError(core::err::kObjectVariableNotSet, "Object variable or With block variable not set");
  return wrap<LateCommandBarEvents>(
      events_.get("CommandBarEvents", {com::Variant(objectOf<LateCommandBarControl>(control))}));
}

}  // namespace kelmora::ide::late
