/*
 * Runs a callback and turns a RuntimeError or other standard exception into a critical message
 * box. Work that succeeds shows nothing; a throw of a type not caught here goes on to the caller.
 */
#include "platform/forms/guarded.h"

#include <exception>
#include <string>

#include "platform/core/runtime_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/services.h"

namespace kelmora::forms {

void guarded(Backend& backend, const std::function<void()>& work) {
  std::string failure;
  try {
    work();
    return;
  } catch (const core::RuntimeError& e) {
    failure = "Run-time error '" + std::to_string(e.Number()) + "':\r\n\r\n" + e.Description();
  } catch (const std::exception& e) {
    failure = std::string("Run-time error:\r\n\r\n") + e.what();
  }
  backend.messageBox({failure, vbCritical, std::string(App().Title)});
}

}  // namespace kelmora::forms
