#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime_error.h"

namespace kelmora::forms {

class ControlArrayBase {
 public:
  virtual ~ControlArrayBase() = default;
};

// A control array: elements share a name and are told apart by Index, as
// `Text1(2)`. Handlers of an array receive the element's index first:
//   Text1.on(&forms::TextBox::Change, [this](int16_t Index) { Text1_Change(Index); });
template <class T>
class ControlArray : public ControlArrayBase {
 public:
  explicit ControlArray(std::vector<T*> elements) : elements_(std::move(elements)) {}

  // Raises RuntimeError 340 for an index that is not an element.
  T& operator()(int16_t index) const {
    for (T* element : elements_)
      if (element->Index() == index) return *element;
    throw core::RuntimeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
  }

  int16_t Count() const { return static_cast<int16_t>(elements_.size()); }
  int16_t LBound() const { return elements_.empty() ? 0 : elements_.front()->Index(); }
  int16_t UBound() const { return elements_.empty() ? -1 : elements_.back()->Index(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

  // Binds one event of every element to `handler(Index, args...)`.
  template <class E, class Owner, class F>
  void on(E Owner::*event, F handler) {
    for (T* element : elements_) {
      const int16_t index = element->Index();
      (element->*event) = [handler, index](auto&&... args) { handler(index, std::forward<decltype(args)>(args)...); };
    }
  }

 private:
  std::vector<T*> elements_;
};

}  // namespace kelmora::forms
