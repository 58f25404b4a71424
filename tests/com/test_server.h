/*
 * Declares what the server library and the loader tests must agree on: the interface with its IID,
 * and the identity of the class.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/com/unknown.h"

// The interface and class of the test server library (test_server.cpp).
namespace kelmora::com::testing {

class IAdder : public IUnknown {
 public:
  static constexpr IID kIid = makeGuid("{3F2A8C61-5B1E-4D07-9A3C-7E21D4B09F18}");
  virtual int32_t Add(int32_t a, int32_t b) = 0;

 protected:
  // Protected and not virtual: users end an object with Release and cannot delete it through the
  // interface.
  ~IAdder() = default;
};

inline constexpr CLSID kAdderClsid = makeGuid("{A41C9E07-2D3B-4F6A-8B15-C0E9F7D2A463}");
inline constexpr std::string_view kAdderProgId = "KelmoraTest.Adder";
inline constexpr std::string_view kAdderDescription = "Adds two numbers";

}  // namespace kelmora::com::testing
