#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/element.h"
#include "platform/forms/event.h"

namespace kelmora::forms {

class ControlHost;

enum class ControlKind {
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  ComboBox,
  ListBox,
  Frame,
  Slider,
  TabStrip,
  Image,
  Shape,
  Timer,
  CommonDialog,
  UserControl,
};

const char* kindName(ControlKind kind);

// One row of a window's layout: what every control kind shares. Geometry is
// in twips on a form. `Caption` is the caption, or the text of a text box or
// combo box. Kind-specific settings go in the control's own `Design`.
struct Layout {
  std::string_view Name{};
  int16_t Index = -1;                  // element number in a control array, -1 for none
  class Control* Container = nullptr;  // a frame (or other container) declared before
  Twips Left = 0;
  Twips Top = 0;
  Twips Width = 0;
  Twips Height = 0;
  std::string_view Caption{};
  std::string_view ToolTipText{};
  bool Enabled = true;
  bool Visible = true;
  int32_t HelpContextID = 0;
  int32_t WhatsThisHelpID = 0;
  std::string_view Tag{};
  std::string_view FontName{};  // empty: the default font
  bool FontBold = false;
  int16_t FontSize = 0;  // 0: the default size
  std::optional<Color> ForeColor{};
  std::optional<Color> BackColor{};
};

// Where a control is placed; built by ControlHost::add.
struct ControlSite {
  Form* form;
  ControlHost* host;
  Control* container;
  const Layout* layout;
};

// The base of every control: a model object that holds its state and raises
// its events. Backends read the state and push user input through
// forms::input (user_input.h); they never call handlers directly.
class Control : public Element {
 public:
  struct Design {};

  ControlKind Kind() const { return kind_; }
  int16_t Index() const { return index_; }
  Control* Container() const { return container_; }
  ControlHost& host() const { return *host_; }
  Form& form() const override { return *form_; }
  Form& Parent() const { return *form_; }

  const std::string& ToolTipText() const { return toolTipText_; }
  void ToolTipText(std::string value);
  int16_t TabIndex() const { return tabIndex_; }
  void TabIndex(int16_t value) { tabIndex_ = value; }

  // Moves the focus here; raises RuntimeError 5 when the control cannot take it.
  void SetFocus();

  // The control's native window (backend.h: Backend::windowHandle).
  intptr_t hWnd() const;

  // "Name" or "Name(Index)", for messages.
  std::string displayName() const;

  // Visible and enabled together with every container up to the form.
  bool effectivelyVisible() const;
  bool effectivelyEnabled() const;
  // Kinds that a user can tab to.
  virtual bool takesFocus() const;

  Event<> Click;
  Event<> DblClick;
  Event<> Change;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int16_t, int16_t, float, float> MouseMove;  // Button, Shift, X, Y
  Event<int16_t&, int16_t> KeyDown;                 // KeyCode (0 discards the key), Shift
  Event<int16_t&> KeyPress;                         // KeyAscii (0 discards the character)
  Event<int16_t&, int16_t> KeyUp;

  // What the toolkit does for a user's input, after the events that come
  // before it; overridden by kinds with behaviour of their own.
  virtual void userClick() { Click.raise(); }
  virtual void userKey(int16_t /*keyCode*/, int16_t /*shift*/) {}
  virtual void userChar(int16_t /*keyAscii*/) {}

 protected:
  Control(ControlKind kind, const ControlSite& site);

  // Runs once the control is in its host (a user control starts up here).
  virtual void sited() {}

 private:
  friend class ControlHost;

  ControlKind kind_;
  int16_t index_;
  Form* form_;
  ControlHost* host_;
  Control* container_;
  std::string toolTipText_;
  int16_t tabIndex_ = 0;
};

}  // namespace kelmora::forms
