#pragma once

#include <cstdint>

namespace kelmora::bench {

// The number of operator new calls of this program so far (the program
// that links allocation_counter.cpp counts every allocation it makes).
int64_t allocationsSoFar();

}  // namespace kelmora::bench
