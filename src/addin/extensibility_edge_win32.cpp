#include "addin/extensibility_edge_win32.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "addin/extensibility_interfaces_win32.h"
#include "addin/library_forms_backend_win32.h"
#include "ide/late_bound/late_bound_vbe.h"
#include "platform/core/ansi_text_win32.h"
#include "platform/core/ascii.h"

namespace kelmora::addin {

namespace {

struct Member {
  std::string_view name;
  DISPID id;
  UINT argCount;
};

// argCount is the exact number of arguments edgeInvoke demands. It must agree with the positions
// that the invoke functions read.
constexpr std::array<Member, 5> kMembers = {{
    {"OnConnection", kDispIdOnConnection, 4},
    {"OnDisconnection", kDispIdOnDisconnection, 2},
    {"OnAddInsUpdate", kDispIdOnAddInsUpdate, 1},
    {"OnStartupComplete", kDispIdOnStartupComplete, 1},
    {"OnBeginShutdown", kDispIdOnBeginShutdown, 1},
}};

const Member* memberOf(DISPID id) {
  for (const auto& m : kMembers)
    if (m.id == id) return &m;
  return nullptr;
}

bool isInteger(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8: return true;
    default: return false;
  }
}

// Automation marks a skipped argument with this error value, so it has to be told apart from a
// wrong type.
bool omitted(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

// A variable passed by reference reaches Invoke as VT_BYREF | VT_VARIANT, a
// by-reference Variant parameter handed on as a reference to that one; a
// longer chain than this is taken for one that loops.
constexpr int kMostVariantReferences = 16;

// The VARIANT that argument `position` (0 = first declared) stands for, its
// by-reference Variants followed; null when a reference leads nowhere. The
// caller checked the count.
const VARIANT* argument(const DISPPARAMS& params, UINT position) {
  // Arguments arrive last to first.
  const VARIANT* arg = &params.rgvarg[params.cArgs - 1 - position];
  for (int depth = 0; arg->vt == (VT_BYREF | VT_VARIANT); ++depth) {
    if (depth == kMostVariantReferences || !arg->pvarVal) return nullptr;
    arg = arg->pvarVal;
  }
  return (arg->vt & VT_BYREF) != 0 && !arg->byref ? nullptr : arg;
}

// Refuses argument `position` with `hr`; puArgErr indexes rgvarg, as COM
// reports it, for the two results that define it.
HRESULT refuse(HRESULT hr, const DISPPARAMS& params, UINT position, UINT* argError) {
  if (argError && (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND)) *argError = params.cArgs - 1 - position;
  return hr;
}

// Argument `position` as `arg` when it was given and leads to a value; or a refusal.
HRESULT given(const DISPPARAMS& params, UINT position, const VARIANT*& arg, UINT* argError) {
  arg = argument(params, position);
  if (!arg) return refuse(DISP_E_TYPEMISMATCH, params, position, argError);
  return omitted(*arg) ? refuse(DISP_E_PARAMNOTFOUND, params, position, argError) : S_OK;
}

// An integer argument, converted; or a refusal.
HRESULT integerArgument(const DISPPARAMS& params, UINT position, int32_t& out, UINT* argError) {
  const VARIANT* arg = nullptr;
  HRESULT hr = given(params, position, arg, argError);
  if (FAILED(hr)) return hr;
  VARIANT value;
  ::VariantInit(&value);
  hr = ::VariantCopyInd(&value, const_cast<VARIANT*>(arg));  // the SDK's declaration lacks the const
  if (SUCCEEDED(hr) && !isInteger(value.vt)) hr = DISP_E_TYPEMISMATCH;
  if (SUCCEEDED(hr)) hr = ::VariantChangeType(&value, &value, 0, VT_I4);
  if (SUCCEEDED(hr)) out = value.lVal;
  ::VariantClear(&value);
  return FAILED(hr) ? refuse(hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH, params, position, argError) : S_OK;
}

// `custom`: an array, by value or by reference.
HRESULT arrayArgument(const DISPPARAMS& params, UINT position, UINT* argError) {
  const VARIANT* arg = nullptr;
  const HRESULT hr = given(params, position, arg, argError);
  if (FAILED(hr)) return hr;
  return (arg->vt & VT_ARRAY) != 0 ? S_OK : refuse(DISP_E_TYPEMISMATCH, params, position, argError);
}

// An object argument: a non-null pointer or, when `maybeNothing`, Nothing.
HRESULT objectArgument(const DISPPARAMS& params, UINT position, bool maybeNothing, IDispatch*& out, UINT* argError) {
  const VARIANT* arg = nullptr;
  const HRESULT hr = given(params, position, arg, argError);
  if (FAILED(hr)) return hr;
  const VARTYPE type = static_cast<VARTYPE>(arg->vt & ~VT_BYREF);
  const bool byRef = (arg->vt & VT_BYREF) != 0;
  out = nullptr;
  if (type == VT_DISPATCH) out = byRef ? *arg->ppdispVal : arg->pdispVal;
  else if (type == VT_UNKNOWN) {
    IUnknown* unknown = byRef ? *arg->ppunkVal : arg->punkVal;
    if (unknown) return refuse(DISP_E_TYPEMISMATCH, params, position, argError);  // an object without IDispatch
  } else if (type != VT_EMPTY && type != VT_NULL) return refuse(DISP_E_TYPEMISMATCH, params, position, argError);
  if (!out && !maybeNothing) return refuse(E_INVALIDARG, params, position, argError);
  return S_OK;
}

HRESULT invokeOnConnection(AddinConnection& connection, const DISPPARAMS& params, UINT* argError) {
  IDispatch* vbInst = nullptr;
  IDispatch* addInInst = nullptr;
  int32_t mode = 0;
  HRESULT hr = objectArgument(params, 0, false, vbInst, argError);
  if (SUCCEEDED(hr)) hr = integerArgument(params, 1, mode, argError);
  if (SUCCEEDED(hr)) hr = objectArgument(params, 2, true, addInInst, argError);
  if (SUCCEEDED(hr)) hr = arrayArgument(params, 3, argError);
  return FAILED(hr) ? hr : edgeOnConnection(connection, vbInst, mode);
}

HRESULT invokeOnDisconnection(AddinConnection& connection, const DISPPARAMS& params, UINT* argError) {
  int32_t mode = 0;
  HRESULT hr = integerArgument(params, 0, mode, argError);
  if (SUCCEEDED(hr)) hr = arrayArgument(params, 1, argError);
  return FAILED(hr) ? hr : edgeOnDisconnection(connection, mode);
}

}  // namespace

HRESULT edgeOnConnection(AddinConnection& connection, IDispatch* VBInst, int32_t ConnectMode) {
  if (!VBInst) return E_INVALIDARG;
  try {
    const std::shared_ptr<ide::VBE> vbe = ide::lateBoundVBE(VBInst);
    useLibraryFormsBackend(*vbe);
    ide::CustomArgs custom;
    connection.OnConnection(vbe, ConnectMode, nullptr, custom);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;  // OnConnection reports its own failures; nothing else may cross into the IDE
  }
}

HRESULT edgeOnDisconnection(AddinConnection& connection, int32_t RemoveMode) {
  try {
    ide::CustomArgs custom;
    connection.OnDisconnection(RemoveMode, custom);
    return S_OK;
  } catch (...) {
    return E_FAIL;  // every step of the disconnection traps its own errors
  }
}

HRESULT edgeOnStartupComplete(AddinConnection& connection) {
  try {
    ide::CustomArgs custom;
    connection.OnStartupComplete(custom);
    return S_OK;
  } catch (...) {
    return E_FAIL;  // the menu work reports its own failures
  }
}

HRESULT edgeGetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Only the member's own name is known; argument names are not.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  try {
    const std::string name = core::ansiFromWide(names[0] ? names[0] : L"");
    for (const auto& m : kMembers)
      if (core::equalsNoCase(name, m.name)) ids[0] = m.id;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // With extra names the call fails even if the member was found: OnConnection plus one argument
  // name gives ids 1 and DISPID_UNKNOWN, with DISP_E_UNKNOWNNAME.
  return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT edgeInvoke(AddinConnection& connection, DISPID id, const IID& iid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, UINT* argError) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  const Member* member = memberOf(id);
  if (!member || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
  if (!params) return E_INVALIDARG;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params->cArgs != member->argCount) return DISP_E_BADPARAMCOUNT;
  if (result) ::VariantInit(result);
  switch (id) {
    case kDispIdOnConnection: return invokeOnConnection(connection, *params, argError);
    case kDispIdOnDisconnection: return invokeOnDisconnection(connection, *params, argError);
    case kDispIdOnStartupComplete: {
      const HRESULT hr = arrayArgument(*params, 0, argError);
      return FAILED(hr) ? hr : edgeOnStartupComplete(connection);
    }
    default:
      // OnAddInsUpdate and OnBeginShutdown do nothing with a valid `custom`.
      return arrayArgument(*params, 0, argError);
  }
}

}  // namespace kelmora::addin
