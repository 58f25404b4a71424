#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace kelmora::com {

// The reference-counted base interface. Objects are released, never deleted
// through an interface pointer, so the destructor is not virtual and the
// table of functions starts with these three, as the platform's does.
// Every interface declares its identifier as kIid.
class IUnknown {
 public:
  static constexpr IID kIid = makeGuid("{00000000-0000-0000-C000-000000000046}");

  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Makes objects of one class.
class IClassFactory : public IUnknown {
 public:
  static constexpr IID kIid = makeGuid("{00000001-0000-0000-C000-000000000046}");

  // `outer` is the controlling object for aggregation, which no class here supports.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
  // A nonzero `lock` keeps the library loaded until a matching unlock.
  virtual HRESULT LockServer(int32_t lock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::kIid;
inline constexpr IID IID_IClassFactory = IClassFactory::kIid;

}  // namespace kelmora::com
