/*
 * Gives forms and controls their common property setters. Each one writes its field and then calls
 * changed(), so the hooks and the backend already read the new value. Nothing compares old with
 * new: setting the same value again is announced again. Before the form is loaded the fields still
 * change and onChanged() runs, but the backend hears nothing.
 */
#include "platform/forms/element.h"

#include <utility>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"

namespace kelmora::forms {

const char* propertyName(Property property) {
  switch (property) {
    case Property::Caption: return "Caption";
    case Property::Enabled: return "Enabled";
    case Property::Visible: return "Visible";
    case Property::Geometry: return "Geometry";
    case Property::ToolTipText: return "ToolTipText";
    case Property::Tag: return "Tag";
    case Property::HelpContextID: return "HelpContextID";
    case Property::Font: return "Font";
    case Property::ForeColor: return "ForeColor";
    case Property::BackColor: return "BackColor";
    case Property::Picture: return "Picture";
    case Property::Value: return "Value";
    case Property::Range: return "Range";
    case Property::List: return "List";
    case Property::ListIndex: return "ListIndex";
    case Property::Selection: return "Selection";
    case Property::Locked: return "Locked";
    case Property::Tabs: return "Tabs";
    case Property::SelectedTab: return "SelectedTab";
    case Property::WindowState: return "WindowState";
    case Property::Appearance: return "Appearance";
    case Property::Surface: return "Surface";
    case Property::Interval: return "Interval";
  }
  return "?";
}

void Element::changed(Property property) {
  onChanged(property);
  if (form().IsLoaded()) backend().propertyChanged(*this, property);
}

void Element::Caption(std::string value) {
  caption_ = std::move(value);
  changed(Property::Caption);
}

void Element::Enabled(bool value) {
  enabled_ = value;
  changed(Property::Enabled);
}

// Virtual because a Form replaces it: there, visibility goes through Show() and Hide().
void Element::Visible(bool value) {
  visible_ = value;
  changed(Property::Visible);
}

void Element::Move(Twips left, Twips top, Twips width, Twips height) {
  // Must be worked out before the fields are overwritten. Going from 4800 x 3600 to 4800 x 3000
  // counts as resized; changing only left or top does not.
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed(Property::Geometry);
  if (resized) onResized();
}

void Element::Tag(std::string value) {
  tag_ = std::move(value);
  changed(Property::Tag);
}

void Element::HelpContextID(int32_t value) {
  helpContextId_ = value;
  changed(Property::HelpContextID);
}

// Announced as HelpContextID, so a backend told of that property cannot tell which of the two ids
// changed.
void Element::WhatsThisHelpID(int32_t value) {
  whatsThisHelpId_ = value;
  changed(Property::HelpContextID);
}

// Name, weight and size share Property::Font: setting all three on a loaded form sends three Font
// notifications.
void Element::FontName(std::string value) {
  fontName_ = std::move(value);
  changed(Property::Font);
}

void Element::FontBold(bool value) {
  fontBold_ = value;
  changed(Property::Font);
}

void Element::FontSize(int16_t value) {
  fontSize_ = value;
  changed(Property::Font);
}

void Element::ForeColor(Color value) {
  foreColor_ = value;
  changed(Property::ForeColor);
}

void Element::BackColor(Color value) {
  backColor_ = value;
  changed(Property::BackColor);
}

}  // namespace kelmora::forms
