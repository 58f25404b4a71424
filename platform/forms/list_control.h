#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace kelmora::forms {

// What list boxes and combo boxes share. Setting ListIndex raises Click,
// from code as from the user. Out-of-range indexes raise RuntimeError 380
// (ListIndex) or 381 (List, ItemData, RemoveItem).
class ListControl : public Control {
 public:
  // Adds at the end, or before `index`; NewIndex tells where.
  void AddItem(std::string item, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  const std::string& List(int32_t index) const;
  void List(int32_t index, std::string item);
  int32_t ItemData(int32_t index) const;
  void ItemData(int32_t index, int32_t value);
  int32_t NewIndex() const { return newIndex_; }

  int32_t ListIndex() const { return listIndex_; }
  void ListIndex(int32_t value);

  // The selected item's text (for an editable combo box, its edit text).
  virtual std::string Text() const;

  // The first item after the selection whose text begins with `c` (no case).
  int32_t findByInitial(char c) const;

  void userKey(int16_t keyCode, int16_t shift) override;
  void userChar(int16_t keyAscii) override;

 protected:
  ListControl(ControlKind kind, const ControlSite& site);
  void checkItem(int32_t index) const;

  struct Item {
    std::string text;
    int32_t data = 0;
  };
  std::vector<Item> items_;
  int32_t listIndex_ = -1;
  int32_t newIndex_ = -1;
};

class ListBox : public ListControl {
 public:
  ListBox(const ControlSite& site, const Design&) : ListControl(ControlKind::ListBox, site) {}
};

// Style 0 drop-down combo and 1 simple combo have an edit part (Text,
// Change); style 2 drop-down list shows only the selected item.
class ComboBox : public ListControl {
 public:
  struct Design {
    int16_t Style = vbComboDropdown;
  };
  ComboBox(const ControlSite& site, const Design& design);

  int16_t Style() const { return style_; }
  std::string Text() const override;
  // Style 0 and 1: sets the edit text (Change when it differs). Style 2:
  // selects the item of that text, RuntimeError 383 when there is none.
  void Text(std::string value);

  void userChar(int16_t keyAscii) override;

 protected:
  void onChanged(Property property) override;

 private:
  int16_t style_;
};

}  // namespace kelmora::forms
