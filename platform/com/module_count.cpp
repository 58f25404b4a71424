#include "platform/com/module_count.h"

#include <atomic>

namespace kelmora::com {

namespace {
std::atomic<uint32_t> objects{0};
std::atomic<uint32_t> locks{0};

void decrement(std::atomic<uint32_t>& count) {
  // A stray unlock must not wrap the count and pin the library forever.
  uint32_t value = count.load();
  while (value > 0 && !count.compare_exchange_weak(value, value - 1)) {
  }
}
}  // namespace

void addModuleObject() { ++objects; }
void releaseModuleObject() { decrement(objects); }
void lockModule() { ++locks; }
void unlockModule() { decrement(locks); }
uint32_t moduleObjectCount() { return objects.load(); }
uint32_t moduleLockCount() { return locks.load(); }

HRESULT moduleCanUnloadNow() { return objects.load() == 0 && locks.load() == 0 ? S_OK : S_FALSE; }

}  // namespace kelmora::com
