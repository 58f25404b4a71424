#pragma once

#include <cstdint>
#include <string>

#ifdef _WIN32
#include "platform/core/windows_sdk.h"
#endif

// On Windows the result codes are the SDK's own (S_OK, E_FAIL, ... are its
// macros); elsewhere this layer defines the same names with the same values,
// so code above it writes S_OK either way, never com::S_OK.
namespace kelmora::com {

#ifdef _WIN32
using ::HRESULT;
#else
// A result code: negative values are failures.
using HRESULT = int32_t;

namespace detail {
constexpr HRESULT code(uint32_t value) { return static_cast<HRESULT>(value); }
}  // namespace detail

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = detail::code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = detail::code(0x80004002);
inline constexpr HRESULT E_POINTER = detail::code(0x80004003);
inline constexpr HRESULT E_ABORT = detail::code(0x80004004);
inline constexpr HRESULT E_FAIL = detail::code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = detail::code(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = detail::code(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = detail::code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = detail::code(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = detail::code(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = detail::code(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = detail::code(0x80040154);
inline constexpr HRESULT SELFREG_E_TYPELIB = detail::code(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = detail::code(0x80040201);
inline constexpr HRESULT CO_E_CLASSSTRING = detail::code(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = detail::code(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = detail::code(0x800401F9);
#endif

constexpr bool succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool failed(HRESULT hr) { return hr < 0; }

// A short English description and the code in hex, for messages:
// "Class not registered (0x80040154)".
std::string describeResult(HRESULT hr);

}  // namespace kelmora::com
