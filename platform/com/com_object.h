#pragma once

#include <atomic>
#include <cstdint>
#include <new>

#include "platform/com/module_count.h"
#include "platform/com/unknown.h"

namespace kelmora::com {

// The reference counting and interface lookup of an object that implements
// `Interfaces` (each derived from IUnknown, its identifier given by iidOf). The object is
// born with one reference, its creator's, and deletes itself on the last
// Release. Live objects count towards the module's DllCanUnloadNow.
//
//   class Adder final : public ComObject<IAdder> {
//    public:
//     int32_t Add(int32_t a, int32_t b) override { return a + b; }
//   };
template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT KELMORA_COM_CALL QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = find(iid);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  RefCount KELMORA_COM_CALL AddRef() override { return refs_.fetch_add(1) + 1; }
  RefCount KELMORA_COM_CALL Release() override {
    const RefCount left = refs_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() { addModuleObject(); }
  virtual ~ComObject() { releaseModuleObject(); }

  // Interfaces answered besides IUnknown and the listed ones, for example a
  // base interface of one of them; nullptr when not supported.
  virtual void* otherInterface(const IID&) { return nullptr; }

 private:
  void* find(const IID& iid) {
    // The first interface's IUnknown is the object's identity.
    if (iid == kIidUnknown) return static_cast<IUnknown*>(static_cast<First*>(this));
    if (iid == iidOf<First>()) return static_cast<First*>(this);
    void* found = nullptr;
    ((found = found ? found : (iid == iidOf<Rest>() ? static_cast<Rest*>(this) : nullptr)), ...);
    return found ? found : otherInterface(iid);
  }

  std::atomic<RefCount> refs_{1};
};

// The class factory of a default-constructible ComObject class.
template <typename T>
class ClassFactory final : public ComObject<IClassFactory> {
 public:
  HRESULT KELMORA_COM_CALL CreateInstance(IUnknown* outer, const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    T* object = nullptr;
    try {
      object = new T();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;  // nothing may escape to the caller across the library's edge
    }
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }

  HRESULT KELMORA_COM_CALL LockServer(int32_t lock) override {
    if (lock) lockModule();
    else unlockModule();
    return S_OK;
  }
};

// A new factory for T, holding one reference.
template <typename T>
IClassFactory* newClassFactory() {
  return new ClassFactory<T>();
}

}  // namespace kelmora::com
