#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::com {

// A BSTR owned by this object; text crosses as the system's ANSI code page.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view ansi);
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr();
  BSTR get() const { return text_; }
  // Hands the string to a caller that frees it.
  BSTR release();

 private:
  BSTR text_ = nullptr;
};

// The text of a BSTR (null: empty) in the system's ANSI code page.
std::string ansiFromBstr(BSTR text);

// A VARIANT owned by this object (VariantClear when dropped). The readers
// accept what a caller may pass for the type: any integer type, by value or
// by reference, for a number; Nothing (empty, null, a null pointer) for an object.
class Variant {
 public:
  Variant();
  Variant(int32_t value);
  Variant(bool value);
  Variant(std::string_view ansi);
  Variant(const char* ansi) : Variant(std::string_view(ansi)) {}
  Variant(IDispatch* object);
  // Copies the VARIANT (VariantCopy).
  explicit Variant(const VARIANT& value);
  Variant(const Variant& other);
  Variant& operator=(const Variant& other);
  Variant(Variant&& other) noexcept;
  ~Variant();

  // An omitted optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
  static Variant missing();

  VARIANT& raw() { return value_; }
  const VARIANT& raw() const { return value_; }

  // Each raises RuntimeError 13 "Type mismatch" when the value is not of the kind.
  int32_t toInt32() const;
  bool toBool() const;
  std::string toString() const;
  ComPtr<IDispatch> toDispatch() const;  // null for Nothing

 private:
  VARIANT value_;
};

// A copy of the value behind a VARIANT that may be a reference (VT_BYREF) to it.
Variant dereferenced(const VARIANT& value);

}  // namespace kelmora::com
