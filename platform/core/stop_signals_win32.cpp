#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/core/stop_signals.h"

namespace kelmora::core {

namespace {

std::atomic<int> receivedSignal{0};

// The console's events as the signals the POSIX side records: Ctrl-C is an
// interrupt, Ctrl-Break and closing the console a termination request.
int signalFor(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: return SIGINT;
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT: return SIGTERM;
    default: return 0;
  }
}

BOOL WINAPI recordStop(DWORD event) {
  const int signal = signalFor(event);
  if (signal == 0) return FALSE;
  int none = 0;
  // Asked again: FALSE lets the system end the process, as without the handler.
  return receivedSignal.compare_exchange_strong(none, signal) ? TRUE : FALSE;
}

}  // namespace

ScopedStopSignals::ScopedStopSignals() {
  receivedSignal = 0;
  ::SetConsoleCtrlHandler(recordStop, TRUE);
}

ScopedStopSignals::~ScopedStopSignals() { ::SetConsoleCtrlHandler(recordStop, FALSE); }

int ScopedStopSignals::received() { return receivedSignal.load(); }

int exitCodeForSignal(int signal) { return 128 + signal; }

}  // namespace kelmora::core
