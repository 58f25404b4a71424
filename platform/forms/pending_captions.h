#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/forms/element.h"

namespace kelmora::forms {

class Control;
class Form;

// Label captions are shown lazily: a long run sets a progress label per
// line, and only the last one before a repaint can be seen. A backend
// records the change here and shows what is pending when it pumps events.
class PendingCaptions {
 public:
  // Whether a change of `property` waits here rather than being shown now.
  static bool deferred(const Control& control, Property property);

  // Records that the control's caption changed. True when nothing was
  // pending before: the backend then arranges for a flush.
  bool add(Control& control);
  // Forgets the captions of a form whose windows go.
  void drop(const Form& form);
  // Shows each pending caption whose form is still loaded, in the order
  // they were first set, and empties the list.
  void flush(const std::function<void(Control&)>& show);

 private:
  struct Entry {
    std::weak_ptr<Form> form;
    Control* control;
  };
  std::vector<Entry> entries_;
  std::set<const Control*> pending_;
};

}  // namespace kelmora::forms
