#pragma once

#include <string_view>

#include "platform/core/windows_sdk.h"

namespace kelmora::com {

// Raises the run-time error for a failed IDispatch call to `member`: an
// exception the object raised (DISP_E_EXCEPTION) keeps the object's own number
// and description; the dispatch failures become VB's numbers for them (438
// member not found, 450 wrong arguments, 13 type mismatch, ...); any other
// result is its own number with the system's text for it.
[[noreturn]] void raiseDispatchError(HRESULT hr, EXCEPINFO& info, std::string_view member);

}  // namespace kelmora::com
