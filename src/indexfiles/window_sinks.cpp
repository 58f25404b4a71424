/*
 * Turns a reported failure into a message box and sets the failure flag first.
 */
#include "indexfiles/window_sinks.h"

#include "platform/forms/services.h"

namespace kelmora::indexfiles {

void MsgBoxFailures::showFailure(const std::string& description) {
  failed = true;
  forms::MsgBox(description, forms::vbOKOnly);
}

}  // namespace kelmora::indexfiles
