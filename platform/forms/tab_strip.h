#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"

namespace kelmora::forms {

struct Tab {
  int32_t Index;  // 1-based
  std::string Caption;
  std::string Key;
};

// A tab strip. Tabs are numbered from 1; selecting one (user or code)
// raises Click. An out-of-range index raises RuntimeError 35600.
class TabStrip : public Control {
 public:
  struct Design {
    std::initializer_list<std::string_view> Tabs{};
  };
  TabStrip(const ControlSite& site, const Design& design);

  int32_t TabCount() const { return static_cast<int32_t>(tabs_.size()); }
  const Tab& Tabs(int32_t index) const;
  void AddTab(std::string caption, std::string key = {});

  // The selected tab (the first one while there are tabs).
  const Tab& SelectedItem() const { return Tabs(selected_); }
  void SelectedItem(int32_t index);

  void userKey(int16_t keyCode, int16_t shift) override;

 private:
  std::vector<Tab> tabs_;
  int32_t selected_ = 1;
};

}  // namespace kelmora::forms
