/*
 * Records the first stop signal in an atomic that the handler writes and received() reads. Nothing
 * is interrupted by it, so the running code has to ask.
 */
#include <signal.h>

#include <array>
#include <atomic>

#include "platform/core/stop_signals.h"

namespace kelmora::core {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

// Holds the earlier handlers in the order of kStopSignals. A nested object would save recordStop
// here and lose them.
std::array<struct sigaction, kStopSignals.size()> previous{};

extern "C" void recordStop(int signal) {
  int none = 0;
  // Only the first signal finds 0: after SIGINT, a SIGTERM leaves SIGINT recorded and goes on to
  // end the process.
  if (receivedSignal.compare_exchange_strong(none, signal)) return;
  // Asked again: end now, as without the handler.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

ScopedStopSignals::ScopedStopSignals() {
  // Cleared before the handlers go in, or a signal arriving in between would be lost.
  receivedSignal = 0;
  struct sigaction action {};
  action.sa_handler = recordStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes go on; the run looks at received()
  for (size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &action, &previous[i]);
}

ScopedStopSignals::~ScopedStopSignals() {
  for (size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int ScopedStopSignals::received() { return receivedSignal.load(); }

int exitCodeForSignal(int signal) { return 128 + signal; }

}  // namespace kelmora::core
