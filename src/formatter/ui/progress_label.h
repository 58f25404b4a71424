#pragma once

#include <string_view>

#include "platform/forms/label.h"

namespace kelmora::formatter {

// A label whose caption is rewritten once per line of a long operation:
// the new text goes into the caption's own storage, so an update costs no
// allocation.
class ProgressLabel : public forms::Label {
 public:
  using Label::Label;

  void show(std::string_view prefix, std::string_view text) {
    caption_.assign(prefix).append(text);
    changed(forms::Property::Caption);
  }
};

}  // namespace kelmora::formatter
