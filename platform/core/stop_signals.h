#pragma once

namespace kelmora::core {

// While the object lives, an interrupt (Ctrl-C), a termination request or a
// hang-up does not end the process at once: it is recorded, so that a run
// writing the user's files finishes the file in hand, starts no other and
// exits. A second such signal ends the process as usual. Not nested; the
// previous handling comes back at destruction.
class ScopedStopSignals {
 public:
  ScopedStopSignals();
  ~ScopedStopSignals();
  ScopedStopSignals(const ScopedStopSignals&) = delete;
  ScopedStopSignals& operator=(const ScopedStopSignals&) = delete;

  // The number of the signal received, 0 while none was.
  static int received();
};

// The exit code of a process ended by `signal` (130 for Ctrl-C, 143 for a
// termination request, 129 for a hang-up).
int exitCodeForSignal(int signal);

}  // namespace kelmora::core
