/*
 * Answers late-bound calls from a table of members. A caller first turns a name into a DISPID with
 * GetIDsOfNames, then passes it to Invoke, which runs the member's get or put on the positional
 * arguments, restored to declaration order. A RuntimeError or other std::exception from a member
 * becomes an EXCEPINFO and DISP_E_EXCEPTION, since C++ exceptions must not cross a COM call.
 */
#include "tests/wine/standin_object.h"

#include <utility>

#include "platform/core/ansi_text_win32.h"
#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"
#include "tests/wine/standin_type_info.h"

namespace kelmora::wine {

namespace {

constexpr uint32_t kControlFacility = 0x000A;
size_t lookups = 0;

void raiseInto(EXCEPINFO* info, int32_t number, const std::string& description) {
  if (!info) return;
  *info = EXCEPINFO{};
  // Ownership of both strings passes to the caller, who frees them with the EXCEPINFO.
  info->bstrSource = com::Bstr("Kelmora stand-in IDE").release();
  info->bstrDescription = com::Bstr(description).release();
  // Only the low 16 bits of the number survive: 440 (0x1B8) gives 0x800A01B8.
  info->scode = MAKE_HRESULT(SEVERITY_ERROR, kControlFacility, static_cast<uint32_t>(number) & 0xFFFF);
}

}  // namespace

StandInObject::StandInObject(std::shared_ptr<void> model, const std::type_info& type, std::vector<Member> members,
                             Extras extras)
    : model_(std::move(model)), type_(&type), members_(std::move(members)), extras_(std::move(extras)) {}

size_t StandInObject::totalLookups() { return lookups; }

HRESULT StandInObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = extras_.typeName.empty() ? 0 : 1;
  return S_OK;
}

HRESULT StandInObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0 || extras_.typeName.empty()) return DISP_E_BADINDEX;
  *info = namedTypeInfo(extras_.typeName);
  return S_OK;
}

HRESULT StandInObject::GetIDsOfNames(const IID&, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Counted before the search, so a name that is not found counts too.
  ++lookups;
  const std::string name = core::ansiFromWide(names[0]);
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (const auto& m : members_)
    if (core::equalsNoCase(m.name, name)) ids[0] = m.id;
  // Names after the first are argument names, which the member table does not hold, so asking for
  // them fails even when ids[0] was found.
  return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT StandInObject::Invoke(DISPID id, const IID&, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* info, UINT*) {
  if (!params) return E_INVALIDARG;
  const Member* member = nullptr;
  for (const auto& m : members_)
    if (m.id == id) member = &m;
  if (!member) return DISP_E_MEMBERNOTFOUND;
  const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const UINT named = params->cNamedArgs;
  // A put must carry exactly one named argument, the new value. Named arguments come first in
  // rgvarg, so it is rgvarg[0].
  if (isPut && (named != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) return DISP_E_PARAMNOTFOUND;
  if (!isPut && named != 0) return DISP_E_NONAMEDARGS;
  try {
    // Positional arguments come last to first after the named ones.
    Args args;
    // With cArgs 3 and one named argument this takes rgvarg[2], then rgvarg[1], and leaves
    // rgvarg[0] for the put.
    for (UINT i = params->cArgs; i-- > named;) args.push_back(com::dereferenced(params->rgvarg[i]));
    if (isPut) {
      if (!member->put) return DISP_E_MEMBERNOTFOUND;
      member->put(args, com::dereferenced(params->rgvarg[0]));
      return S_OK;
    }
    if (!member->get) return DISP_E_MEMBERNOTFOUND;
    com::Variant value = member->get(args);
    // A caller that ignores the value may pass null; the member has already run.
    if (result) {
      ::VariantInit(result);
      ::VariantCopy(result, &value.raw());
    }
    return S_OK;
  } catch (const core::RuntimeError& e) {
    raiseInto(info, e.Number(), core::describe(e));
    return DISP_E_EXCEPTION;
  } catch (const std::exception& e) {
    raiseInto(info, 440, e.what());
    return DISP_E_EXCEPTION;
  }
}

}  // namespace kelmora::wine
