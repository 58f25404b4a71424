#pragma once

#include <cstddef>
#include <functional>

namespace kelmora::cli {

// The number of threads to use: one per core the system reports, at least one.
unsigned allCores();

// Calls task(0) ... task(count - 1), each once, on up to `threads` threads
// (the calling one among them); the tasks take the next index as they finish,
// so uneven tasks keep every thread busy. Returns when all have run. The
// first exception a task lets out is raised again after the others ended.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& task);

}  // namespace kelmora::cli
