#pragma once

#include <functional>

namespace kelmora::forms {

class Backend;

// Runs one piece of model code from a backend's event loop: a run-time
// error that its handler did not trap is shown as a message box, as VB's
// run-time does, instead of unwinding through the native window code.
void guarded(Backend& backend, const std::function<void()>& work);

}  // namespace kelmora::forms
