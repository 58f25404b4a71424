#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// Methods that a COM caller reaches through a vtable use the system's calling
// convention (__stdcall on 32-bit Windows); declare them
//   HRESULT KELMORA_COM_CALL Method(...) override;
#ifdef _WIN32
#define KELMORA_COM_CALL STDMETHODCALLTYPE
#else
#define KELMORA_COM_CALL
#endif

namespace kelmora::com {

// The identifiers of the system's base interfaces (the same values on every
// platform, so code above this layer never names the SDK's globals).
inline constexpr IID kIidUnknown = makeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID kIidClassFactory = makeGuid("{00000001-0000-0000-C000-000000000046}");
inline constexpr IID kIidDispatch = makeGuid("{00020400-0000-0000-C000-000000000046}");

#ifdef _WIN32
using ::IClassFactory;
using ::IUnknown;
using RefCount = ::ULONG;
#else
using RefCount = uint32_t;

// The reference-counted base interface. Objects are released, never deleted
// through an interface pointer, so the destructor is not virtual and the
// table of functions starts with these three, as the platform's does.
class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual RefCount AddRef() = 0;
  virtual RefCount Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Makes objects of one class.
class IClassFactory : public IUnknown {
 public:
  // `outer` is the controlling object for aggregation, which no class here supports.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
  // A nonzero `lock` keeps the library loaded until a matching unlock.
  virtual HRESULT LockServer(int32_t lock) = 0;

 protected:
  ~IClassFactory() = default;
};
#endif

// The identifier of interface I: the system's base interfaces have theirs
// above, every interface of our own declares it as I::kIid.
template <class I>
constexpr IID iidOf() {
  return I::kIid;
}
template <>
constexpr IID iidOf<IUnknown>() {
  return kIidUnknown;
}
template <>
constexpr IID iidOf<IClassFactory>() {
  return kIidClassFactory;
}
#ifdef _WIN32
using ::IDispatch;
template <>
constexpr IID iidOf<IDispatch>() {
  return kIidDispatch;
}
#endif

}  // namespace kelmora::com
