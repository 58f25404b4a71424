// The behaviour of the simple control kinds: value rules and what a key or
// click does to them.
#include <algorithm>
#include <cctype>

#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/list_control.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace kelmora::forms {

namespace {
// Setters call this before they store anything, so a rejected value leaves the control as it was.
[[noreturn]] void invalidValue() {
  throw core::RuntimeError(core::err::kInvalidPropertyValue, "Invalid property value");
}
}  // namespace

// Returns the folded character after the first single ampersand, or 0 without one: "Save && E&xit"
// gives the folded x. The bound i + 1 < size() lets a trailing ampersand count for nothing and
// copes with an empty caption.
char accessKeyOf(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    return core::foldAscii(caption[i + 1]);
  }
  return 0;
}

// Check box

void CheckBox::Value(int16_t value) {
  if (value < vbUnchecked || value > vbGrayed) invalidValue();
  // Setting the current value is silent, so a Click handler that writes the same value back does
  // not recurse. A real change raises Click even when code made it.
  if (value == value_) return;
  value_ = value;
  changed(Property::Value);
  Click.raise();
}

// Unchecked becomes checked; checked and grayed both become unchecked (0 to 1, 1 to 0, 2 to 0).
// Value raises Click, so raising it here as well would run handlers twice.
void CheckBox::userClick() { Value(value_ == vbUnchecked ? vbChecked : vbUnchecked); }

void CheckBox::userKey(int16_t keyCode, int16_t shift) {
  if (keyCode == vbKeySpace && shift == 0) userClick();
}

// Text box

TextBox::TextBox(const ControlSite& site, const Design& design)
    : Control(ControlKind::TextBox, site),
      multiLine_(design.MultiLine),
      locked_(design.Locked),
      maxLength_(design.MaxLength) {
  // Only a colour the layout leaves unset gets the window colours; this must follow the base
  // constructor, which applies the explicit ones.
  if (!site.layout->ForeColor) foreColor_ = vbWindowText;
  if (!site.layout->BackColor) backColor_ = vbWindowBackground;
}

void TextBox::Text(std::string value) {
  if (value == caption_) return;
  caption_ = std::move(value);
  // The selection must stay inside the new text, and the start has to be clamped first because the
  // length is measured from it. With start 8 and length 5, assigning "abc" leaves start 3 and
  // length 0.
  selStart_ = std::min(selStart_, length());
  selLength_ = std::min(selLength_, length() - selStart_);
  changed(Property::Caption);
  Change.raise();
}

void TextBox::Locked(bool value) {
  locked_ = value;
  changed(Property::Locked);
}

void TextBox::SelStart(int32_t value) {
  if (value < 0) invalidValue();
  selStart_ = std::min(value, length());
  // Moving the start drops the selection, so a caller selecting a range sets SelStart first and
  // SelLength second.
  selLength_ = 0;
  changed(Property::Selection);
}

void TextBox::SelLength(int32_t value) {
  if (value < 0) invalidValue();
  selLength_ = std::min(value, length() - selStart_);
  changed(Property::Selection);
}

std::string TextBox::SelText() const {
  // Relies on selStart_ never passing the end of the text; substr throws for a start beyond it.
  return caption_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

// Replaces the selection and leaves the caret after the inserted text: "hello" with start 1 and
// length 3, given "i", becomes "hio" with the caret at 2. Typing and deleting in this control go
// through here.
void TextBox::SelText(const std::string& value) {
  std::string text = caption_;
  text.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), value);
  // A limit of 0 means none. An edit that would exceed the limit is dropped whole, before the
  // caret moves, rather than cut to fit.
  if (maxLength_ > 0 && static_cast<int32_t>(text.size()) > maxLength_) return;
  // The caret moves before Text runs, so that Text clamps it against the new string and Change
  // handlers already see it in place.
  selStart_ += static_cast<int32_t>(value.size());
  selLength_ = 0;
  Text(std::move(text));
}

void TextBox::userKey(int16_t keyCode, int16_t shift) {
  const bool extend = (shift & vbShiftMask) != 0;
  switch (keyCode) {
    case vbKeyLeft:
    case vbKeyRight:
    case vbKeyHome:
    case vbKeyEnd: {
      // Left counts from the start of the selection, Right from its end. With start 2 and length 3
      // in a text of 10, Right yields 6: with Shift the start stays and the length becomes 4,
      // without it the caret lands at 6.
      const int32_t caret = keyCode == vbKeyLeft    ? std::max(0, selStart_ - 1)
                            : keyCode == vbKeyRight ? std::min(length(), selStart_ + selLength_ + 1)
                            : keyCode == vbKeyHome  ? 0
                                                    : length();
      if (extend && caret >= selStart_) {
        selLength_ = caret - selStart_;
      } else {
        selStart_ = caret;
        selLength_ = 0;
      }
      changed(Property::Selection);
      return;
    }
    case vbKeyDelete:
      if (locked_) return;
      // With nothing selected, the next character is selected and then removed. At the end of the
      // text the selection stays empty, and Text ignores the unchanged string.
      if (selLength_ == 0 && selStart_ < length()) selLength_ = 1;
      SelText("");
      return;
    default: return;
  }
}

void TextBox::userChar(int16_t keyAscii) {
  if (locked_) return;
  if (keyAscii == vbKeyBack) {
    // Backspace selects the character before the caret and removes it: in "abc" with the caret at
    // 3, start 2 and length 1 leave "ab" with the caret at 2.
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    SelText("");
    return;
  }
  if (keyAscii == vbKeyReturn) {
    // A line break is two characters, and both count towards the maximum length.
    if (multiLine_) SelText("\r\n");
    return;
  }
  if (keyAscii < 32 && keyAscii != vbKeyTab) return;
  if (keyAscii == vbKeyTab && !multiLine_) return;
  SelText(std::string(1, static_cast<char>(keyAscii)));
}

// List and combo boxes

ListControl::ListControl(ControlKind kind, const ControlSite& site) : Control(kind, site) {
  if (!site.layout->ForeColor) foreColor_ = vbWindowText;
  if (!site.layout->BackColor) backColor_ = vbWindowBackground;
}

void ListControl::checkItem(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw core::RuntimeError(381, "Invalid property array index");
}

void ListControl::AddItem(std::string item, int32_t index) {
  // An index equal to ListCount() is allowed and appends, just as -1 does.
  if (index < -1 || index > ListCount()) throw core::RuntimeError(5, "Invalid procedure call or argument");
  const int32_t at = index < 0 ? ListCount() : index;
  items_.insert(items_.begin() + at, Item{std::move(item), 0});
  newIndex_ = at;
  // Keeps the selection on the same item: with item 2 selected, inserting at 1 makes it 3. Without
  // a selection, -1 is below any position and stays. No Click is raised, since the choice itself
  // has not changed.
  if (listIndex_ >= at) ++listIndex_;
  changed(Property::List);
}

void ListControl::RemoveItem(int32_t index) {
  checkItem(index);
  items_.erase(items_.begin() + index);
  // Removing the selected item clears the selection; removing one above it shifts the index down
  // by one so it still names the same item.
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  changed(Property::List);
}

void ListControl::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  changed(Property::List);
}

const std::string& ListControl::List(int32_t index) const {
  checkItem(index);
  return items_[static_cast<size_t>(index)].text;
}

void ListControl::List(int32_t index, std::string item) {
  checkItem(index);
  items_[static_cast<size_t>(index)].text = std::move(item);
  changed(Property::List);
}

int32_t ListControl::ItemData(int32_t index) const {
  checkItem(index);
  return items_[static_cast<size_t>(index)].data;
}

void ListControl::ItemData(int32_t index, int32_t value) {
  checkItem(index);
  items_[static_cast<size_t>(index)].data = value;
}

void ListControl::ListIndex(int32_t value) {
  // -1 is valid and clears the selection. Unlike CheckBox::Value, there is no test for an
  // unchanged value, so choosing the current item again raises Click.
  if (value < -1 || value >= ListCount()) invalidValue();
  listIndex_ = value;
  changed(Property::ListIndex);
  Click.raise();
}

std::string ListControl::Text() const {
  return listIndex_ < 0 ? std::string() : items_[static_cast<size_t>(listIndex_)].text;
}

int32_t ListControl::findByInitial(char c) const {
  const int32_t n = ListCount();
  for (int32_t step = 1; step <= n; ++step) {
    // Starts after the selected item and reaches that item last: with index 1 of 4 the order is 2,
    // 3, 0, 1. Adding n keeps the dividend from going negative; index -1 begins at 0. An empty
    // list never enters the loop, so there is no division by zero.
    const int32_t i = (listIndex_ + step + n) % n;
    const std::string& text = items_[static_cast<size_t>(i)].text;
    if (!text.empty() && core::foldAscii(text[0]) == core::foldAscii(c)) return i;
  }
  return -1;
}

void ListControl::userKey(int16_t keyCode, int16_t /*shift*/) {
  const int32_t last = ListCount() - 1;
  if (last < 0) return;
  int32_t target = listIndex_;
  switch (keyCode) {
    case vbKeyUp:
    case vbKeyLeft: target = std::max(0, listIndex_ - 1); break;
    case vbKeyDown:
    case vbKeyRight: target = std::min(last, listIndex_ + 1); break;
    case vbKeyHome: target = 0; break;
    case vbKeyEnd: target = last; break;
    case vbKeyPageUp: target = std::max(0, listIndex_ - 8); break;
    // Without a selection, paging down counts from item 0, not from -1, so it aims at item 8 or
    // the last one.
    case vbKeyPageDown: target = std::min(last, std::max(0, listIndex_) + 8); break;
    default: return;
  }
  // At either end of the list the target equals the current index, and the key raises no further
  // Click.
  if (target != listIndex_) ListIndex(target);
}

void ListControl::userChar(int16_t keyAscii) {
  if (keyAscii <= 32 || keyAscii > 255) return;
  const int32_t found = findByInitial(static_cast<char>(keyAscii));
  if (found >= 0 && found != listIndex_) ListIndex(found);
}

ComboBox::ComboBox(const ControlSite& site, const Design& design)
    : ListControl(ControlKind::ComboBox, site), style_(design.Style) {}

std::string ComboBox::Text() const { return style_ == vbComboDropdownList ? ListControl::Text() : caption_; }

void ComboBox::Text(std::string value) {
  // In this style the text can only be that of an item: the first exact, case-sensitive match is
  // selected through ListIndex, which raises Click and not Change.
  if (style_ == vbComboDropdownList) {
    for (int32_t i = 0; i < ListCount(); ++i)
      if (items_[static_cast<size_t>(i)].text == value) return ListIndex(i);
    throw core::RuntimeError(383, "'Text' property is read-only");
  }
  if (value == caption_) return;
  caption_ = std::move(value);
  changed(Property::Caption);
  Change.raise();
}

void ComboBox::onChanged(Property property) {
  // Choosing an item puts its text into the edit part.
  if (property == Property::ListIndex && listIndex_ >= 0) caption_ = items_[static_cast<size_t>(listIndex_)].text;
}

void ComboBox::userChar(int16_t keyAscii) {
  if (style_ == vbComboDropdownList) return ListControl::userChar(keyAscii);
  if (keyAscii == vbKeyBack) {
    if (!caption_.empty()) Text(caption_.substr(0, caption_.size() - 1));
    return;
  }
  if (keyAscii < 32) return;
  // Typed characters go to the end of the text, and going through Text raises Change for each.
  Text(caption_ + static_cast<char>(keyAscii));
}

// Slider

Slider::Slider(const ControlSite& site, const Design& design)
    : Control(ControlKind::Slider, site),
      min_(design.Min),
      max_(design.Max),
      value_(std::clamp(design.Value, design.Min, design.Max)),
      smallChange_(design.SmallChange),
      largeChange_(design.LargeChange) {}

void Slider::Min(int32_t value) {
  min_ = value;
  // Drags the other bound along, because std::clamp needs min_ <= max_. With range 0 to 10 and
  // value 4, Min(20) gives 20 to 20, and clampInto then moves the value to 20 and raises Change.
  if (max_ < min_) max_ = min_;
  changed(Property::Range);
  clampInto(value_);
}

void Slider::Max(int32_t value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  changed(Property::Range);
  clampInto(value_);
}

void Slider::clampInto(int32_t value) {
  const int32_t clamped = std::clamp(value, min_, max_);
  if (clamped == value_) return;
  value_ = clamped;
  changed(Property::Value);
  Change.raise();
}

void Slider::Value(int32_t value) {
  // An assignment outside the range is an error, whereas keys call clampInto directly and stop at
  // the bounds.
  if (value < min_ || value > max_) invalidValue();
  clampInto(value);
}

void Slider::userKey(int16_t keyCode, int16_t /*shift*/) {
  switch (keyCode) {
    case vbKeyLeft:
    case vbKeyUp: clampInto(value_ - smallChange_); return;
    case vbKeyRight:
    case vbKeyDown: clampInto(value_ + smallChange_); return;
    case vbKeyPageUp: clampInto(value_ - largeChange_); return;
    case vbKeyPageDown: clampInto(value_ + largeChange_); return;
    case vbKeyHome: clampInto(min_); return;
    case vbKeyEnd: clampInto(max_); return;
    default: return;
  }
}

// Tab strip

TabStrip::TabStrip(const ControlSite& site, const Design& design) : Control(ControlKind::TabStrip, site) {
  for (const std::string_view caption : design.Tabs) AddTab(std::string(caption));
}

const Tab& TabStrip::Tabs(int32_t index) const {
  if (index < 1 || index > TabCount()) throw core::RuntimeError(35600, "Index out of bounds");
  // Callers count tabs from 1, the vector from 0: Tabs(1) is tabs_[0].
  return tabs_[static_cast<size_t>(index - 1)];
}

void TabStrip::AddTab(std::string caption, std::string key) {
  // The count is taken before the insertion, so the new tab carries its own 1-based position.
  tabs_.push_back(Tab{TabCount() + 1, std::move(caption), std::move(key)});
  changed(Property::Tabs);
}

void TabStrip::SelectedItem(int32_t index) {
  // Called only for its range check, which throws before selected_ changes.
  Tabs(index);
  selected_ = index;
  changed(Property::SelectedTab);
  Click.raise();
}

void TabStrip::userKey(int16_t keyCode, int16_t /*shift*/) {
  // The selection stops at the first and last tab instead of wrapping, and no Click is raised
  // there.
  if (keyCode == vbKeyLeft && selected_ > 1) SelectedItem(selected_ - 1);
  if (keyCode == vbKeyRight && selected_ < TabCount()) SelectedItem(selected_ + 1);
}

}  // namespace kelmora::forms
