#pragma once

#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace kelmora::forms {

// A push button. "&" in the caption marks its access key (Alt+letter);
// Default is clicked by Enter, Cancel by Escape.
class CommandButton : public Control {
 public:
  struct Design {
    bool Default = false;
    bool Cancel = false;
    PicturePtr Picture{};
  };
  CommandButton(const ControlSite& site, const Design& design)
      : Control(ControlKind::CommandButton, site),
        default_(design.Default),
        cancel_(design.Cancel),
        picture_(design.Picture) {}

  bool Default() const { return default_; }
  bool Cancel() const { return cancel_; }
  const PicturePtr& Picture() const { return picture_; }
  void Picture(PicturePtr value) {
    picture_ = std::move(value);
    changed(Property::Picture);
  }

  void userKey(int16_t keyCode, int16_t shift) override {
    if ((keyCode == vbKeySpace || keyCode == vbKeyReturn) && shift == 0) Click.raise();
  }

 private:
  bool default_;
  bool cancel_;
  PicturePtr picture_{};
};

// The letter after a single "&" of a caption, upper case; 0 for none.
char accessKeyOf(std::string_view caption);

}  // namespace kelmora::forms
