#pragma once

// The interface through which the IDE raises a menu control's events: the
// command bar events dispinterface of VB6's extensibility library (VBIDE),
// the source interface of the CommandBarEvents object that
// `VBE.Events.CommandBarEvents(control)` gives. The VB6 extensibility
// object model reference documents its Click event as
// `Click(CommandBarControl As Object, handled As Boolean, CancelDefault As Boolean)`,
// both flags by reference; the identifier and the DISPID are those of the
// library's published interface definition.
#include "platform/com/guid.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::ide::late {

inline constexpr com::IID kCommandBarEventsIid = com::makeGuid("{0002E198-0000-0000-C000-000000000046}");
inline constexpr DISPID kCommandBarClickId = 1;
inline constexpr UINT kCommandBarClickArgs = 3;

}  // namespace kelmora::ide::late
