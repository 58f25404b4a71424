#include "platform/com/variant_win32.h"

#include <utility>

#include "platform/core/ansi_text_win32.h"
#include "platform/core/runtime_error.h"

namespace kelmora::com {

namespace {

constexpr int32_t kTypeMismatch = 13;

[[noreturn]] void typeMismatch() { throw core::RuntimeError(kTypeMismatch, "Type mismatch"); }

// Called before the general FAILED check, which would otherwise report a memory shortage as a type
// mismatch.
void raiseIfOutOfMemory(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory");
}

// `value` changed to `type`, or a type mismatch.
Variant changed(const Variant& value, VARTYPE type) {
  Variant result;
  const HRESULT hr = ::VariantChangeType(&result.raw(), const_cast<VARIANT*>(&value.raw()), 0, type);
  raiseIfOutOfMemory(hr);
  if (FAILED(hr)) typeMismatch();
  return result;
}

}  // namespace

Bstr::Bstr(std::string_view ansi) {
  const std::wstring wide = core::wideFromAnsi(ansi);
  // The explicit length keeps embedded null characters, and empty text still gives an allocated
  // string, so a null result means that memory ran out.
  text_ = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!text_) throw core::RuntimeError(core::err::kOutOfMemory, "Out of memory");
}

Bstr::~Bstr() { ::SysFreeString(text_); }

// Ownership passes to the caller; the destructor then frees a null pointer, which SysFreeString
// ignores.
BSTR Bstr::release() { return std::exchange(text_, nullptr); }

std::string ansiFromBstr(BSTR text) {
  // A null BSTR counts as an empty string by convention.
  if (!text) return {};
  return core::ansiFromWide(std::wstring_view(text, ::SysStringLen(text)));
}

Variant::Variant() { ::VariantInit(&value_); }

Variant::Variant(int32_t value) : Variant() {
  value_.vt = VT_I4;
  value_.lVal = value;
}

Variant::Variant(bool value) : Variant() {
  value_.vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so the bool cannot be stored directly.
  value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::string_view ansi) : Variant() {
  // Allocated before vt is set: if this throws, the destructor, which runs because the delegated
  // constructor has finished, clears a value that is still empty.
  Bstr text(ansi);
  value_.vt = VT_BSTR;
  value_.bstrVal = text.release();
}

Variant::Variant(IDispatch* object) : Variant() {
  value_.vt = VT_DISPATCH;
  value_.pdispVal = object;
  // Balances the Release that VariantClear makes in the destructor.
  if (object) object->AddRef();
}

Variant::Variant(const VARIANT& value) : Variant() {
  const HRESULT hr = ::VariantCopy(&value_, const_cast<VARIANT*>(&value));
  raiseIfOutOfMemory(hr);
  if (FAILED(hr)) typeMismatch();
}

Variant::Variant(const Variant& other) : Variant(other.value_) {}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    // The copy is made first, so if it throws this object keeps its value; after the swap, the old
    // contents are cleared with the temporary.
    Variant copy(other);
    std::swap(value_, copy.value_);
  }
  return *this;
}

// The source is reset with VariantInit and not cleared, because its string or reference now
// belongs to this object.
Variant::Variant(Variant&& other) noexcept : value_(other.value_) { ::VariantInit(&other.value_); }

Variant::~Variant() { ::VariantClear(&value_); }

Variant Variant::missing() {
  Variant v;
  v.value_.vt = VT_ERROR;
  // This error code in a VT_ERROR value is how Automation marks an omitted optional argument.
  v.value_.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

int32_t Variant::toInt32() const {
  const Variant value = changed(*this, VT_I4);
  return value.value_.lVal;
}

bool Variant::toBool() const {
  const Variant value = changed(*this, VT_BOOL);
  // A nonzero number converts to VARIANT_TRUE, so a VT_I4 of 5 gives true and 0 gives false.
  return value.value_.boolVal != VARIANT_FALSE;
}

std::string Variant::toString() const {
  if (value_.vt == VT_BSTR) return ansiFromBstr(value_.bstrVal);
  const Variant value = changed(*this, VT_BSTR);
  return ansiFromBstr(value.value_.bstrVal);
}

ComPtr<IDispatch> Variant::toDispatch() const {
  const Variant value = dereferenced(value_);
  switch (value.value_.vt) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_DISPATCH: return ComPtr<IDispatch>(value.value_.pdispVal);
    case VT_UNKNOWN: {
      if (!value.value_.punkVal) return {};
      ComPtr<IDispatch> object;
      if (FAILED(value.value_.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.put()))))
        typeMismatch();
      return object;
    }
    default: typeMismatch();
  }
}

Variant dereferenced(const VARIANT& value) {
  Variant copy;
  // VariantCopyInd follows a VT_BYREF value to what it points at; other values are copied as
  // VariantCopy would.
  const HRESULT hr = ::VariantCopyInd(&copy.raw(), const_cast<VARIANT*>(&value));
  raiseIfOutOfMemory(hr);
  if (FAILED(hr)) typeMismatch();
  return copy;
}

}  // namespace kelmora::com
