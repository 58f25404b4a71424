#pragma once

// The COM edge of a connection object: what its IDTExtensibility and
// _IDTExtensibility2 methods do, through the vtable and through IDispatch,
// for the shared connection logic. Nothing thrown leaves these functions.
#include <cstdint>

#include "addin/addin_connection.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::addin {

// A null VBInst is refused (E_INVALIDARG) before anything is done; otherwise
// the IDE's object is wrapped for late binding and OnConnection runs (it
// reports its own failures with a message box, as the add-in always has).
HRESULT edgeOnConnection(AddinConnection& connection, IDispatch* VBInst, int32_t ConnectMode);
HRESULT edgeOnDisconnection(AddinConnection& connection, int32_t RemoveMode);
HRESULT edgeOnStartupComplete(AddinConnection& connection);

// The dispatch table shared by both interfaces: their members by name (any
// case) and by DISPID. Positional arguments only, each by value or by
// reference, also as a reference to a Variant that holds it (a caller's
// variable); ConnectMode and RemoveMode as any integer type; `custom` an
// array, never omitted; VBInst an object, never Nothing. A call that breaks
// these is refused with the DISPATCH error for it (a type mismatch or a
// missing argument with puArgErr at its index in rgvarg, last argument
// first) and does nothing.
HRESULT edgeGetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
HRESULT edgeInvoke(AddinConnection& connection, DISPID id, const IID& iid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, UINT* argError);

}  // namespace kelmora::addin
