#pragma once

#include <functional>
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {

// One event of a source object: its DISPID and its arguments (last to first,
// as IDispatch passes them; by-reference arguments may be written back).
using EventHandler = std::function<void(DISPID id, DISPPARAMS& params)>;

// A handler connected to a source object's events while this lives: the
// source's connection point is asked which interface it calls
// (GetConnectionInterface), so that identifier is never written down here,
// and a sink answering it is advised; destroying this unadvises it.
class EventSubscription {
 public:
  // Through the first connection point of `source`. Raises RuntimeError when
  // the object has no connection point or refuses the sink.
  EventSubscription(IDispatch* source, EventHandler handler);
  ~EventSubscription();
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;

 private:
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace kelmora::com
