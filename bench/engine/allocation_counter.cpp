#include "bench/engine/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

int64_t allocations = 0;  // the benchmarks run on one thread

void* allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace kelmora::bench {

int64_t allocationsSoFar() { return allocations; }

}  // namespace kelmora::bench

// Replacements of the global allocation functions: counted, then malloc.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
