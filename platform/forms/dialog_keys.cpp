#include "platform/forms/dialog_keys.h"

#include <algorithm>
#include <vector>

#include "platform/core/ascii.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace kelmora::forms {

namespace {

bool reachable(const Control& c) { return c.effectivelyVisible() && c.effectivelyEnabled(); }

bool canTakeFocus(const Control& c) { return c.takesFocus() && reachable(c); }

bool hasAccessKeys(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::CommandButton:
    case ControlKind::CheckBox: return true;
    default: return false;
  }
}

// Controls that only pass the focus on.
bool passesFocus(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Frame; }

std::vector<Control*> inTabOrder(const Form& form) {
  std::vector<Control*> order(form.Controls().begin(), form.Controls().end());
  // The sort is stable, so controls with equal TabIndex keep their declaration order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

Control* focusTargetOf(const Form& form, Control* candidate) {
  return passesFocus(candidate->Kind()) ? nextTabStop(form, candidate) : candidate;
}

bool isMultiLineBox(const Control* c) {
  const auto* box = dynamic_cast<const TextBox*>(c);
  return box && box->MultiLine();
}

}  // namespace

DialogKey dialogKeyOf(const Form& form, const Control* focused, int16_t keyCode, int16_t shift) {
  const bool ctrlOrAlt = (shift & (vbCtrlMask | vbAltMask)) != 0;
  if ((shift & vbAltMask) != 0 && keyCode >= vbKeyA && keyCode <= vbKeyA + 25) return DialogKey::AccessKey;
  if (keyCode == vbKeyTab && !ctrlOrAlt) {
    // Nowhere else to go: the box keeps its tab character.
    const bool keepsTab = isMultiLineBox(focused) && !nextTabStop(form, focused, (shift & vbShiftMask) != 0);
    return keepsTab ? DialogKey::None : DialogKey::Tab;
  }
  if (keyCode == vbKeyReturn && shift == 0 && !isMultiLineBox(focused)) return DialogKey::Enter;
  if (keyCode == vbKeyEscape && shift == 0) return DialogKey::Escape;
  return DialogKey::None;
}

CommandButton* buttonFor(const Form& form, Control* focused, DialogKey key) {
  if (key == DialogKey::Escape) return form.defaultButton(true);
  if (key != DialogKey::Enter) return nullptr;
  // A form with a Default button answers Enter itself: a focused command
  // button is pressed instead of the Default one, and no other control sees
  // the key (the Default property of VB's command button). Without one, the
  // focused control takes Enter; a button presses itself.
  CommandButton* fallback = form.defaultButton(false);
  if (!fallback) return nullptr;
  if (auto* button = dynamic_cast<CommandButton*>(focused)) return button;
  return fallback;
}

Control* nextTabStop(const Form& form, const Control* from, bool backward) {
  std::vector<Control*> order = inTabOrder(form);
  if (backward) std::reverse(order.begin(), order.end());
  const auto start = from ? std::find(order.begin(), order.end(), from) : order.end();
  const size_t n = order.size();
  const size_t first = start == order.end() ? 0 : static_cast<size_t>(start - order.begin()) + 1;
  for (size_t step = 0; step < n; ++step) {
    // From the second of four controls this visits the third, fourth and first, then the start
    // itself, which is skipped.
    Control* c = order[(first + step) % n];
    if (c != from && canTakeFocus(*c)) return c;
  }
  return nullptr;
}

AccessKeyMove accessKeyMove(const Form& form, char letter) {
  const char key = core::foldAscii(letter);
  std::vector<Control*> owners;
  for (Control* c : inTabOrder(form))
    if (hasAccessKeys(c->Kind()) && reachable(*c) && accessKeyOf(c->Caption()) == key) owners.push_back(c);
  if (owners.empty()) return {};
  if (owners.size() == 1) {
    Control* owner = owners.front();
    if (passesFocus(owner->Kind())) return {focusTargetOf(form, owner), nullptr};
    // Only a sole owner fills the second pointer; a letter shared by several controls yields just
    // a focus target.
    return {owner, owner};
  }
  // The first owner after the focused control in tab order, wrapping around.
  const Control* focused = form.ActiveControl();
  // This stands when no owner lies after the focus, which gives the wrap: with owners at 2, 5 and
  // 9 and the focus at 9, the result is 2.
  Control* next = owners.front();
  if (focused)
    for (Control* c : owners)
      if (c->TabIndex() > focused->TabIndex()) {
        next = c;
        break;
      }
  return {focusTargetOf(form, next), nullptr};
}

}  // namespace kelmora::forms
