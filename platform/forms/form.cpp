/*
 * Takes a window through loading, showing, activation, hiding and unloading, and keeps the
 * session's loaded list, modal stack, active window and default slots in step. Show loads the form
 * first, then makes it visible, gives a control the focus and activates it; a modal Show then
 * stays in the backend's loop. Handlers run in the middle of these steps and may unload the form,
 * so loaded_ is tested again after several of them.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/core/runtime_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/command_button.h"
#include "platform/forms/dialog_keys.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/session.h"
#include "platform/forms/timer.h"

namespace kelmora::forms {

namespace {

// Keeps a form alive while one of its own operations runs: a handler may
// unload it and so drop the last reference held elsewhere.
std::shared_ptr<Form> keepAlive(Form& form) { return form.weak_from_this().lock(); }

// Called after loaded_ has changed, on load and on unload alike, so the backend looks at each
// timer under the form's new state.
void notifyTimers(const Form& form) {
  form.forEachControl([](Control& c) {
    if (auto* timer = dynamic_cast<Timer*>(&c)) backend().timerChanged(*timer);
  });
}

}  // namespace

Form::Form(const FormLayout& layout)
    : keyPreview_(layout.KeyPreview), controlBox_(layout.ControlBox), minButton_(layout.MinButton) {
  name_ = std::string(layout.Name);
  caption_ = std::string(layout.Caption);
  left_ = layout.Left;
  top_ = layout.Top;
  width_ = layout.Width;
  height_ = layout.Height;
  helpContextId_ = layout.HelpContextID;
  // Element starts out visible, but Show reaches formShown only while visible_ is false, so a
  // window must start hidden.
  visible_ = false;
}

Form::~Form() { releaseControls(); }

void Form::load() {
  if (loaded_) return;
  auto self = keepAlive(*this);
  // Set before Form_Load runs, so a load() or Show made from that handler does not run it a second
  // time.
  loaded_ = true;
  visible_ = false;
  resized_ = false;
  activeControl_ = nullptr;
  if (self) session().loaded.push_back(self);
  backend().formLoaded(*this);
  notifyTimers(*this);
  FormEvents::Load(*this);
}

void Form::Show(int16_t modal) {
  auto self = keepAlive(*this);
  Session& s = session();
  if (modal == vbModal && isShown()) throw core::RuntimeError(400, "Form already displayed; can't show modally");
  // A form already on the modal stack passes this test, so a modal window may call its own Show
  // without an argument.
  if (modal != vbModal && !s.modal.empty() && std::find(s.modal.begin(), s.modal.end(), this) == s.modal.end())
    throw core::RuntimeError(401, "Can't show non-modal form when modal form is displayed");
  load();
  if (!loaded_) return;  // Form_Load unloaded it
  const auto previous = s.active.lock();
  if (modal == vbModal) {
    // Must be read before the push below, which would make this form the top modal window itself.
    Form* front = activeForm();
    owner_ = front && front != this ? front->weak_from_this() : std::weak_ptr<Form>();
  }
  // A modal window is on the modal stack before it is shown, so that a
  // backend shows it as modal at once instead of showing it again.
  struct ModalEntry {
    Session& s;
    Form* f;
    // Runs explicitly after the modal loop, because acceptsInput() on the previous window fails
    // while this form is still on the stack. The destructor covers an exception; clearing f makes
    // the second call do nothing.
    void leave() {
      if (f) std::erase(s.modal, f);
      f = nullptr;
    }
    ~ModalEntry() { leave(); }
  } entry{s, modal == vbModal ? this : nullptr};
  if (entry.f) s.modal.push_back(this);
  if (!visible_) {
    visible_ = true;
    backend().formShown(*this);
    if (!resized_) {
      resized_ = true;
      FormEvents::Resize(*this);
    }
    if (!activeControl_) focus(nextTabStop(*this, nullptr));
  }
  activate();
  if (modal != vbModal) return;
  backend().runModal(*this);
  entry.leave();
  // The window that was in front before gets the focus back.
  if (previous && previous.get() != this && previous->acceptsInput()) previous->activate();
}

void Form::activate() {
  Session& s = session();
  const auto current = s.active.lock();
  if (current.get() == this) return;
  // Changed before the events, so an activate() made again from one of their handlers returns at
  // once.
  s.active = weak_from_this();
  if (current && current->IsLoaded()) FormEvents::Deactivate(*current);
  backend().formActivated(*this);
  FormEvents::Activate(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (loaded_) backend().formHidden(*this);
}

void Form::Visible(bool value) {
  if (value) Show(vbModeless);
  else Hide();
}

bool Form::Unload(int16_t mode) {
  if (!loaded_) return true;
  auto self = keepAlive(*this);
  int16_t cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel != 0) return false;
  if (!loaded_) return true;  // unloaded while its QueryUnload waited for the user
  Form_Unload(cancel);
  if (cancel != 0) return false;
  if (!loaded_) return true;  // unloaded again from inside its own Unload
  // Forms() returns its own vector of shared_ptrs, so unloads that erase from the session's loaded
  // list do not disturb this loop.
  for (const auto& other : Forms())
    if (other->owner().get() == this) other->Unload(vbFormOwner);
  if (!loaded_) return true;  // an owned window's unload unloaded this one too
  if (visible_) {
    visible_ = false;
    backend().formHidden(*this);
  }
  loaded_ = false;
  notifyTimers(*this);
  backend().formUnloaded(*this);
  Session& s = session();
  std::erase_if(s.loaded, [this](const std::shared_ptr<Form>& f) { return f.get() == this; });
  for (auto& [type, slot] : s.defaults)
    if (slot.get() == this) slot.reset();
  if (s.active.lock().get() == this) s.active.reset();
  owner_.reset();
  return true;
}

bool Form::acceptsInput() const {
  if (!isShown() || !enabled_) return false;
  // With A and then B shown modally, only B takes input; A must wait until B leaves the stack.
  const auto& modal = session().modal;
  return modal.empty() || modal.back() == this;
}

void Form::Icon(PicturePtr value) {
  icon_ = std::move(value);
  changed(Property::Picture);
}

void Form::WindowState(int16_t value) {
  windowState_ = value;
  changed(Property::WindowState);
  if (loaded_) FormEvents::Resize(*this);
}

void Form::onResized() {
  if (loaded_) FormEvents::Resize(*this);
}

// A fixed frame: 4 px borders and a 20 px caption bar.
Twips Form::ScaleWidth() const { return std::max<Twips>(0, width_ - 8 * kTwipsPerPixel); }
// 28 px is the caption bar and two borders, 20 + 4 + 4; the width loses only two borders, 8 px. A
// window smaller than its frame gives 0.
Twips Form::ScaleHeight() const { return std::max<Twips>(0, height_ - 28 * kTwipsPerPixel); }

void Form::focus(Control* control) {
  if (control == activeControl_) return;
  Control* previous = activeControl_;
  activeControl_ = control;
  if (previous) previous->LostFocus.raise();
  if (control) control->GotFocus.raise();
}

// The first match in Controls() order wins; a hidden or disabled button is passed over in favour
// of a later one.
CommandButton* Form::defaultButton(bool cancel) const {
  for (Control* c : Controls()) {
    auto* button = dynamic_cast<CommandButton*>(c);
    if (button && (cancel ? button->Cancel() : button->Default()) && button->effectivelyVisible() &&
        button->effectivelyEnabled())
      return button;
  }
  return nullptr;
}

intptr_t Form::hWnd() const { return backend().windowHandle(*this); }

}  // namespace kelmora::forms
