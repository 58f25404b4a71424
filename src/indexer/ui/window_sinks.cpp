#include "indexer/ui/window_sinks.h"

#include "platform/core/runtime_error.h"
#include "platform/forms/services.h"

namespace kelmora::indexer {

void MsgBoxFailures::showFailure(const std::exception& failure) {
  failed = true;
  forms::MsgBox(core::describe(failure), forms::vbOKOnly);
}

}  // namespace kelmora::indexer
