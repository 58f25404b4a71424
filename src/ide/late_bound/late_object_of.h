#pragma once

#include <memory>

#include "platform/core/runtime_error.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::ide::late {

// The IDE's object behind one of our wrappers, to hand back to the IDE;
// null for nothing. An object of another model cannot cross: 13.
template <class Late, class Model>
IDispatch* objectOf(const std::shared_ptr<Model>& model) {
  if (!model) return nullptr;
  const auto* late = dynamic_cast<const Late*>(model.get());
  if (!late) throw core::RuntimeError(13, "Type mismatch");
  return late->object();
}

}  // namespace kelmora::ide::late
