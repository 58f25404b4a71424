#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/control_array.h"

namespace kelmora::forms {

// Owns the controls of a form or a user control, in declaration order.
// Window classes declare each control as a member initialised by add() (see
// forms.h); the control lives as long as its host.
class ControlHost {
 public:
  virtual ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  // Case-insensitive, as VB names are; index -1 for a control outside an array.
  Control* findControl(std::string_view name, int16_t index = -1) const;
  const std::vector<Control*>& Controls() const { return controls_; }

  // Every control of this host and of the user controls inside it.
  void forEachControl(const std::function<void(Control&)>& visit) const;

 protected:
  ControlHost() = default;

  template <class T>
  T& add(const Layout& layout, const typename T::Design& design = {}) {
    const ControlSite site{&siteForm(), this, layout.Container ? layout.Container : siteContainer(), &layout};
    auto control = std::make_unique<T>(site, design);
    T& ref = *control;
    adopt(std::move(control));
    static_cast<Control&>(ref).sited();
    return ref;
  }

  template <class T>
  ControlArray<T>& addArray(std::initializer_list<Layout> elements, const typename T::Design& design = {}) {
    std::vector<T*> members;
    for (const Layout& layout : elements) members.push_back(&add<T>(layout, design));
    auto array = std::make_unique<ControlArray<T>>(std::move(members));
    ControlArray<T>& ref = *array;
    arrays_.push_back(std::move(array));
    return ref;
  }

  // Destroys the controls while the host is still whole (called first by
  // the destructors of Form and UserControl).
  void releaseControls();

  virtual Form& siteForm() = 0;
  virtual Control* siteContainer() { return nullptr; }

 private:
  void adopt(std::unique_ptr<Control> control);

  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<ControlArrayBase>> arrays_;
};

}  // namespace kelmora::forms
