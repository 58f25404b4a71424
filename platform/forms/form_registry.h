#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/forms/form.h"

namespace kelmora::forms {

namespace detail {
std::shared_ptr<Form>& defaultInstanceSlot(std::type_index type);
}

// The shared default instance of a window class, as VB's `frmAbt`: created
// and loaded on first use; released when it unloads, so the next call makes
// and loads a fresh one. Holders of a released instance keep a valid object
// that is simply no longer loaded.
template <class T>
std::shared_ptr<T> theForm() {
  std::shared_ptr<Form>& slot = detail::defaultInstanceSlot(typeid(T));
  if (!slot) slot = std::make_shared<T>();
  auto form = std::static_pointer_cast<T>(slot);
  form->load();
  return form;
}

// The default instance if it exists; creates nothing.
template <class T>
std::shared_ptr<T> existingForm() {
  return std::static_pointer_cast<T>(detail::defaultInstanceSlot(typeid(T)));
}

// A new instance (VB's `New FrmFormatter`), loaded by its first Show or load().
template <class T>
std::shared_ptr<T> newForm() {
  return std::make_shared<T>();
}

// The loaded windows, in the order they were loaded (VB's Forms collection).
std::vector<std::shared_ptr<Form>> Forms();
// The window in front: the top modal window, else the last activated one.
Form* activeForm();
// The modal windows being shown, innermost last.
const std::vector<Form*>& modalForms();

// Drops every window without raising events, as the end of the program does
// (test teardown, process shutdown).
void releaseAllForms();

}  // namespace kelmora::forms
