#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/forms/control_host.h"
#include "platform/forms/element.h"
#include "platform/forms/picture.h"

namespace kelmora::forms {

// The design of a window: its name (the class name as the system knows it),
// caption and outer geometry in twips.
struct FormLayout {
  std::string_view Name{};
  std::string_view Caption{};
  Twips Left = 0;
  Twips Top = 0;
  Twips Width = 4800;
  Twips Height = 3600;
  bool KeyPreview = false;
  bool ControlBox = true;  // false: the window has no close box
  bool MinButton = true;   // false: no minimize button (a dialog's frame)
  int32_t HelpContextID = 0;
};

// A window. Derive from it, declare the controls as members with add(), bind
// control handlers in the constructor, override the Form_ events you need.
// Instances are made by theForm<T>() or newForm<T>() (form_registry.h) and
// are always held by shared_ptr.
class Form : public Element, public ControlHost, public std::enable_shared_from_this<Form> {
 public:
  explicit Form(const FormLayout& layout);
  ~Form() override;

  Form& form() const override { return const_cast<Form&>(*this); }

  // Loads the window if needed (Form_Load), shows it and activates it. Modal:
  // returns once the window is hidden or unloaded; RuntimeError 400 when it
  // is shown already. Modeless while a modal window is up: RuntimeError 401.
  // A modal window is owned by the window in front when it is shown.
  void Show(int16_t modal = vbModeless);
  void Hide();
  // QueryUnload (with `mode`), then Unload; either may cancel. Returns true
  // when the window was unloaded (or was not loaded). The windows it owns
  // are unloaded first (vbFormOwner), as a system destroys owned windows
  // with their owner. A default instance is released, so the next
  // theForm<T>() loads a fresh one.
  bool Unload(int16_t mode = vbFormCode);
  // VB's Load statement: runs Form_Load once per loading.
  void load();

  bool IsLoaded() const { return loaded_; }
  // The window in front when this one was last shown modally, while it lives.
  std::shared_ptr<Form> owner() const { return owner_.lock(); }
  // Loaded and visible.
  bool isShown() const { return loaded_ && visible_; }
  // Whether a user can reach the window now: shown, enabled and not behind
  // a modal window.
  bool acceptsInput() const;

  using Element::Visible;
  void Visible(bool value) override;

  const PicturePtr& Icon() const { return icon_; }
  void Icon(PicturePtr value);
  int16_t WindowState() const { return windowState_; }
  void WindowState(int16_t value);
  bool KeyPreview() const { return keyPreview_; }
  void KeyPreview(bool value) { keyPreview_ = value; }
  bool ControlBox() const { return controlBox_; }
  bool MinButton() const { return minButton_; }

  // The client area in twips (the outer size less a fixed frame).
  Twips ScaleWidth() const;
  Twips ScaleHeight() const;

  Control* ActiveControl() const { return activeControl_; }
  // The form's native window (backend.h: Backend::windowHandle), for owner windows.
  intptr_t hWnd() const;

  // The button that Enter or Escape clicks, or null.
  class CommandButton* defaultButton(bool cancel) const;

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  virtual void Form_KeyDown(int16_t& /*KeyCode*/, int16_t /*Shift*/) {}
  virtual void Form_KeyPress(int16_t& /*KeyAscii*/) {}
  virtual void Form_KeyUp(int16_t& /*KeyCode*/, int16_t /*Shift*/) {}
  virtual void Form_QueryUnload(int16_t& /*Cancel*/, int16_t /*UnloadMode*/) {}
  virtual void Form_Unload(int16_t& /*Cancel*/) {}

  Form& siteForm() override { return *this; }
  void onResized() override;

 private:
  friend class Control;
  friend struct FormEvents;

  void focus(Control* control);
  void activate();

  bool loaded_ = false;
  bool keyPreview_;
  bool controlBox_;
  bool minButton_;
  bool resized_ = false;
  int16_t windowState_ = vbNormal;
  PicturePtr icon_{};
  Control* activeControl_ = nullptr;
  std::weak_ptr<Form> owner_;
};

// The toolkit's door to the Form_ events (used by forms::input and the
// session); window code never calls it.
struct FormEvents {
  static void Load(Form& f) { f.Form_Load(); }
  static void Activate(Form& f) { f.Form_Activate(); }
  static void Deactivate(Form& f) { f.Form_Deactivate(); }
  static void Resize(Form& f) { f.Form_Resize(); }
  static void Click(Form& f) { f.Form_Click(); }
  static void DblClick(Form& f) { f.Form_DblClick(); }
  static void MouseMove(Form& f, int16_t button, int16_t shift, float x, float y) {
    f.Form_MouseMove(button, shift, x, y);
  }
  static void KeyDown(Form& f, int16_t& code, int16_t shift) { f.Form_KeyDown(code, shift); }
  static void KeyPress(Form& f, int16_t& ascii) { f.Form_KeyPress(ascii); }
  static void KeyUp(Form& f, int16_t& code, int16_t shift) { f.Form_KeyUp(code, shift); }
  static void focus(Form& f, Control* c) { f.focus(c); }
  static void activate(Form& f) { f.activate(); }
};

}  // namespace kelmora::forms
