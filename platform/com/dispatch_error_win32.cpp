/*
 * Turns the failed result of a late-bound call into a core::RuntimeError. An exception raised by
 * the object takes its number and text from the EXCEPINFO; other results are looked up in the
 * table of VB errors, and what the table lacks keeps a number from numberOf and a text from
 * textOf.
 */
#include "platform/com/dispatch_error_win32.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/com/hresult.h"
#include "platform/com/variant_win32.h"
#include "platform/core/runtime_error.h"
#include "platform/core/system_message_win32.h"

namespace kelmora::com {

namespace {

struct DispatchFailure {
  HRESULT hr;
  int32_t number;
  std::string_view description;
};

// VB's run-time errors for what late binding itself can fail at.
constexpr std::array<DispatchFailure, 10> kDispatchFailures = {{
    {DISP_E_MEMBERNOTFOUND, 438, "Object doesn't support this property or method"},
    {DISP_E_UNKNOWNNAME, 438, "Object doesn't support this property or method"},
    {DISP_E_BADPARAMCOUNT, 450, "Wrong number of arguments or invalid property assignment"},
    {DISP_E_PARAMNOTOPTIONAL, 449, "Argument not optional"},
    {DISP_E_PARAMNOTFOUND, 448, "Named argument not found"},
    {DISP_E_TYPEMISMATCH, 13, "Type mismatch"},
    {DISP_E_BADVARTYPE, 458, "Variable uses an Automation type not supported in Visual Basic"},
    {DISP_E_OVERFLOW, 6, "Overflow"},
    {DISP_E_BADINDEX, 9, "Subscript out of range"},
    {E_OUTOFMEMORY, 7, "Out of memory"},
}};

// Errors an object raises with a VB number carry it in the control facility.
constexpr uint32_t kControlFacility = 0x000A;

int32_t numberOf(HRESULT code) {
  // 0x800A01B6 has the control facility and gives 438; 0x80070005 has another one and stays whole,
  // as -2147024891.
  if (HRESULT_FACILITY(code) == kControlFacility) return HRESULT_CODE(code);
  return code;
}

std::string textOf(HRESULT code) {
  const std::string system = core::systemMessage(static_cast<uint32_t>(code));
  return system.empty() ? describeResult(code) : system;
}

[[noreturn]] void raiseException(EXCEPINFO& info, std::string_view member) {
  // An object may put off filling in the fields until this callback runs, so it comes before the
  // first read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  std::string description = ansiFromBstr(info.bstrDescription);
  // With only wCode set, a result is built from it so that textOf has a code to describe: 1001
  // becomes 0x800A03E9.
  const HRESULT code = info.scode != 0 ? info.scode : MAKE_HRESULT(SEVERITY_ERROR, kControlFacility, info.wCode);
  const int32_t number = info.wCode != 0 ? info.wCode : numberOf(code);
  ::SysFreeString(info.bstrSource);
  ::SysFreeString(info.bstrDescription);
  ::SysFreeString(info.bstrHelpFile);
  // The receiver of an EXCEPINFO frees its strings. The description was copied first, and clearing
  // the struct leaves the caller no pointers to freed memory.
  info = EXCEPINFO{};
  if (description.empty()) description = "Automation error in " + std::string(member) + ": " + textOf(code);
  throw core::RuntimeError(number, std::move(description));
}

}  // namespace

void raiseDispatchError(HRESULT hr, EXCEPINFO& info, std::string_view member) {
  if (hr == DISP_E_EXCEPTION) raiseException(info, member);
  for (const auto& failure : kDispatchFailures)
    if (failure.hr == hr) throw core::RuntimeError(failure.number, std::string(failure.description));
  throw core::RuntimeError(numberOf(hr), "Automation error in " + std::string(member) + ": " + textOf(hr));
}

}  // namespace kelmora::com
