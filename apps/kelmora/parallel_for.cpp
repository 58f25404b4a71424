/*
 * Spreads numbered tasks over threads that draw the next index from one shared atomic counter, so
 * no index is handed out twice. The calling thread works too, then joins the others before a kept
 * exception is raised again.
 */
#include "apps/kelmora/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kelmora::cli {

unsigned allCores() { return std::max(1u, std::thread::hardware_concurrency()); }

void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        task(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // Includes the calling thread: 3 tasks with 8 threads allowed give 3, so 2 are started. With no
  // tasks it is 0, hence the guard in reserve.
  const size_t helpers = std::min<size_t>(std::max(threads, 1u), count);
  std::vector<std::thread> pool;
  pool.reserve(helpers > 0 ? helpers - 1 : 0);
  for (size_t t = 1; t < helpers; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads that did start, this one among them, take every index
    }
  }
  work();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kelmora::cli
