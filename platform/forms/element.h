#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/constants.h"

namespace kelmora::forms {

class Form;

// What changed on a form or control; a backend updates its native widget.
enum class Property {
  Caption,  // also a text box's or combo box's Text
  Enabled,
  Visible,
  Geometry,
  ToolTipText,
  Tag,
  HelpContextID,
  Font,
  ForeColor,
  BackColor,
  Picture,  // an image's or button's picture, a form's icon
  Value,    // check box, slider
  Range,    // slider Min/Max
  List,     // items of a list or combo box
  ListIndex,
  Selection,  // SelStart/SelLength of a text box
  Locked,
  Tabs,
  SelectedTab,
  WindowState,
  Appearance,  // shapes: kind, border, fill; surfaces: border style
  Surface,     // a user control's drawing changed
  Interval,
};

const char* propertyName(Property property);

// What forms and controls share: the common properties of the VB manner.
// Geometry is in the container's scale: twips on a form, the scale mode of
// a user control for the controls inside it.
class Element {
 public:
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  void Caption(std::string value);

  bool Enabled() const { return enabled_; }
  void Enabled(bool value);

  bool Visible() const { return visible_; }
  virtual void Visible(bool value);

  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const { return width_; }
  Twips Height() const { return height_; }
  void Left(Twips value) { Move(value, top_, width_, height_); }
  void Top(Twips value) { Move(left_, value, width_, height_); }
  void Width(Twips value) { Move(left_, top_, value, height_); }
  void Height(Twips value) { Move(left_, top_, width_, value); }
  void Move(Twips left, Twips top, Twips width, Twips height);

  const std::string& Tag() const { return tag_; }
  void Tag(std::string value);

  int32_t HelpContextID() const { return helpContextId_; }
  void HelpContextID(int32_t value);
  int32_t WhatsThisHelpID() const { return whatsThisHelpId_; }
  void WhatsThisHelpID(int32_t value);

  const std::string& FontName() const { return fontName_; }
  void FontName(std::string value);
  bool FontBold() const { return fontBold_; }
  void FontBold(bool value);
  int16_t FontSize() const { return fontSize_; }
  void FontSize(int16_t value);

  Color ForeColor() const { return foreColor_; }
  void ForeColor(Color value);
  Color BackColor() const { return backColor_; }
  void BackColor(Color value);

  // Repaints at once.
  void Refresh() { changed(Property::Surface); }

  // The form that holds this element (itself for a form).
  virtual Form& form() const = 0;

 protected:
  Element() = default;

  // Every property setter ends here: the element's own reaction first, then
  // the backend is told while the form is loaded.
  void changed(Property property);
  virtual void onChanged(Property) {}
  // After a Move that changed the width or the height.
  virtual void onResized() {}

  std::string name_;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string tag_;
  int32_t helpContextId_ = 0;
  int32_t whatsThisHelpId_ = 0;
  std::string fontName_ = "MS Sans Serif";
  bool fontBold_ = false;
  int16_t fontSize_ = 8;
  Color foreColor_ = vbButtonText;
  Color backColor_ = vbButtonFace;
};

}  // namespace kelmora::forms
