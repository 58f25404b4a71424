/*
 * Queues label caption changes in a list, with a set beside it that keeps each control to one
 * entry, until flush shows them or drop forgets them.
 */
#include "platform/forms/pending_captions.h"

#include <algorithm>

#include "platform/forms/form.h"

namespace kelmora::forms {

bool PendingCaptions::deferred(const Control& control, Property property) {
  return property == Property::Caption && control.Kind() == ControlKind::Label;
}

bool PendingCaptions::add(Control& control) {
  if (!pending_.insert(&control).second) return false;
  entries_.push_back({control.form().weak_from_this(), &control});
  return entries_.size() == 1;
}

void PendingCaptions::drop(const Form& form) {
  // A control of a form already destroyed is never touched: its entry goes by its form's expiry.
  std::erase_if(entries_, [&](const Entry& e) {
    const auto owner = e.form.lock();
    return !owner || owner.get() == &form;
  });
  // Rebuilt from the entries left, so a dropped control can be added again.
  pending_.clear();
  for (const Entry& e : entries_) pending_.insert(e.control);
}

void PendingCaptions::flush(const std::function<void(Control&)>& show) {
  // Emptied before showing, so a change added by show waits for the next flush.
  auto entries = std::move(entries_);
  entries_.clear();
  pending_.clear();
  for (const Entry& e : entries)
    if (const auto form = e.form.lock(); form && form->IsLoaded()) show(*e.control);
}

}  // namespace kelmora::forms
