/*
 * Builds the state that the control kinds have in common from one layout row, and answers the
 * questions that depend on where a control sits. The constructor copies the row into members, so
 * the row is needed only while it runs. Visibility and enabling are stored per control but judged
 * along the chain of containers, and SetFocus relies on those walks before it hands the move to
 * FormEvents. The native window is asked of the backend on demand.
 */
#include "platform/forms/control.h"

#include <string>

#include "platform/core/runtime_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/control_host.h"
#include "platform/forms/form.h"

namespace kelmora::forms {

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "Label";
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::CommandButton: return "CommandButton";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::ListBox: return "ListBox";
    case ControlKind::Frame: return "Frame";
    case ControlKind::Slider: return "Slider";
    case ControlKind::TabStrip: return "TabStrip";
    case ControlKind::Image: return "Image";
    case ControlKind::Shape: return "Shape";
    case ControlKind::Timer: return "Timer";
    case ControlKind::CommonDialog: return "CommonDialog";
    case ControlKind::UserControl: return "UserControl";
  }
  return "?";
}

// The container comes from the site, not from the row's Container, because ControlHost::add has
// already put its siteContainer in place of a missing one.
Control::Control(ControlKind kind, const ControlSite& site)
    : kind_(kind), index_(site.layout->Index), form_(site.form), host_(site.host), container_(site.container) {
  const Layout& l = *site.layout;
  name_ = std::string(l.Name);
  caption_ = std::string(l.Caption);
  toolTipText_ = std::string(l.ToolTipText);
  enabled_ = l.Enabled;
  visible_ = l.Visible;
  left_ = l.Left;
  top_ = l.Top;
  width_ = l.Width;
  height_ = l.Height;
  helpContextId_ = l.HelpContextID;
  whatsThisHelpId_ = l.WhatsThisHelpID;
  tag_ = std::string(l.Tag);
  // An empty font name, a size of zero or less and an unset colour leave the member's initial
  // value standing.
  if (!l.FontName.empty()) fontName_ = std::string(l.FontName);
  fontBold_ = l.FontBold;
  if (l.FontSize > 0) fontSize_ = l.FontSize;
  if (l.ForeColor) foreColor_ = *l.ForeColor;
  if (l.BackColor) backColor_ = *l.BackColor;
}

void Control::ToolTipText(std::string value) {
  toolTipText_ = std::move(value);
  changed(Property::ToolTipText);
}

std::string Control::displayName() const { return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")"; }

// Climbs from the control itself to the outermost container; one hidden link decides the answer.
// The form's own state is not part of the walk, so SetFocus asks isShown separately.
bool Control::effectivelyVisible() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::effectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::takesFocus() const {
  switch (kind_) {
    case ControlKind::TextBox:
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Slider:
    case ControlKind::TabStrip:
    case ControlKind::UserControl: return true;
    default: return false;
  }
}

void Control::SetFocus() {
  if (!takesFocus() || !effectivelyVisible() || !effectivelyEnabled() || !form_->isShown())
    throw core::RuntimeError(core::err::kInvalidProcedureCall, "Invalid procedure call or argument");
  FormEvents::focus(*form_, this);
}

intptr_t Control::hWnd() const { return backend().windowHandle(*this); }

}  // namespace kelmora::forms
