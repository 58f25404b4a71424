#pragma once

#include <functional>
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {

// One event of a source object: its DISPID and its arguments (last to first,
// as IDispatch passes them; by-reference arguments may be written back).
using EventHandler = std::function<void(DISPID id, DISPPARAMS& params)>;

// A handler connected to a source object's events while this lives: a sink
// answering the interface the connection point calls is advised; destroying
// this unadvises it.
class EventSubscription {
 public:
  // Through the connection point of `source` for `events`, as VB's own event
  // binding asks for it (FindConnectionPoint). A source that does not
  // implement that lookup (E_NOTIMPL) or does not know the identifier
  // (CONNECT_E_NOCONNECTION) is taken at its first enumerated connection
  // point, whose interface it names itself (GetConnectionInterface). Raises
  // RuntimeError when the object has no connection point or refuses the sink.
  EventSubscription(IDispatch* source, const IID& events, EventHandler handler);
  ~EventSubscription();
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;

 private:
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace kelmora::com
