/*
 * Ties one subscription to a handle's lifetime: the handle runs its callback at most once, on
 * disconnect, destruction or overwrite, and a move hands that duty on.
 */
#include <utility>

#include "ide/command_bars.h"

namespace kelmora::ide {

EventConnection::EventConnection(std::weak_ptr<void> source, std::function<void()> disconnect)
    : source_(std::move(source)), disconnect_(std::move(disconnect)) {}

EventConnection::~EventConnection() { disconnect(); }

EventConnection::EventConnection(EventConnection&& other) noexcept
    : source_(std::move(other.source_)), disconnect_(std::exchange(other.disconnect_, nullptr)) {}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
  // Without this test a self-move would disconnect the very subscription it should keep.
  if (this != &other) {
    disconnect();
    source_ = std::move(other.source_);
    disconnect_ = std::exchange(other.disconnect_, nullptr);
  }
  return *this;
}

bool EventConnection::connected() const { return disconnect_ && !source_.expired(); }

void EventConnection::disconnect() {
  // Emptied before the call, so a callback that re-enters disconnect() finds nothing to run.
  if (disconnect_) std::exchange(disconnect_, nullptr)();
  source_.reset();
}

}  // namespace kelmora::ide
