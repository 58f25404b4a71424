#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace kelmora::forms {

// A text box. Setting Text to a different text raises Change, from code as
// from typing. SelStart/SelLength are the caret and the selection.
class TextBox : public Control {
 public:
  struct Design {
    bool MultiLine = false;
    bool Locked = false;
    int32_t MaxLength = 0;  // 0: no limit
  };
  TextBox(const ControlSite& site, const Design& design);

  const std::string& Text() const { return caption_; }
  void Text(std::string value);
  bool MultiLine() const { return multiLine_; }
  bool Locked() const { return locked_; }
  void Locked(bool value);

  int32_t SelStart() const { return selStart_; }
  void SelStart(int32_t value);
  int32_t SelLength() const { return selLength_; }
  void SelLength(int32_t value);
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) as typing would.
  void SelText(const std::string& value);

  void userKey(int16_t keyCode, int16_t shift) override;
  void userChar(int16_t keyAscii) override;

 private:
  int32_t length() const { return static_cast<int32_t>(caption_.size()); }

  bool multiLine_;
  bool locked_;
  int32_t maxLength_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
};

}  // namespace kelmora::forms
