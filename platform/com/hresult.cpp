/*
 * Turns a result code into message text by a linear search of a fixed table, with the code in hex
 * after it.
 */
#include "platform/com/hresult.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace kelmora::com {

namespace {

// The size must equal the number of rows: spare elements would be zero-filled, and a zero code
// equals S_OK, so their empty text would replace "Success".
constexpr std::array<std::pair<HRESULT, std::string_view>, 19> kDescriptions = {{
    {S_OK, "Success"},
    {S_FALSE, "Success (false)"},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied"},
    {E_OUTOFMEMORY, "Out of memory"},
    {E_INVALIDARG, "The parameter is incorrect"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "Class is not available in this library"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {SELFREG_E_TYPELIB, "The type library could not be registered"},
    {SELFREG_E_CLASS, "The class could not be registered"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {CO_E_DLLNOTFOUND, "The library of the class could not be loaded"},
    {CO_E_ERRORINDLL, "Error in the library of the class"},
}};

}  // namespace

std::string describeResult(HRESULT hr) {
  std::string_view text = "Unknown result";
  for (const auto& [code, description] : kDescriptions)
    if (code == hr) text = description;
  char hex[16];
  // The cast to unsigned prints a failure, which is negative as HRESULT, as its usual eight
  // digits, such as 0x80040154. Ten characters and the terminator fit in the 16.
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(hr));
  return std::string(text) + " (" + hex + ")";
}

}  // namespace kelmora::com
