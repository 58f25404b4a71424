/*
 * Keeps menu bars, their controls and their click handlers in memory, with no window behind them.
 * The collection owns its bars and a bar owns its controls, while the links back up are weak, so a
 * deleted item lives on just as long as a caller holds it. Execute on a control sends a click
 * through its events object to the connected handlers.
 */
#include "ide/memory_command_bars.h"

#include <algorithm>

#include "ide/ide_errors.h"
#include "platform/core/ascii.h"

namespace kelmora::ide {

// ---- events ----

EventConnection MemoryCommandBarEvents::Connect(ClickHandler handler) {
  const uint64_t id = handlers_->nextId++;
  // The handler sits behind a shared_ptr so that a click's snapshot calls the same object, and
  // keeps it alive when it disconnects itself.
  handlers_->list.emplace_back(id, std::make_shared<ClickHandler>(std::move(handler)));
  std::weak_ptr<Handlers> weak = handlers_;
  // The callback holds the list weakly: run after the events object is gone, it finds nothing to
  // lock and does nothing.
  return EventConnection(weak, [weak, id] {
    if (const std::shared_ptr<Handlers> h = weak.lock())
      std::erase_if(h->list, [id](const auto& entry) { return entry.first == id; });
  });
}

void MemoryCommandBarEvents::raiseClick(const std::shared_ptr<CommandBarControl>& control) {
  // A handler may connect or disconnect others while it runs.
  const auto snapshot = handlers_->list;
  bool handled = false;
  bool cancelDefault = false;
  for (const auto& [id, handler] : snapshot) {
    // A handler that an earlier one disconnected during this click is skipped; one connected
    // during it is not in the snapshot and waits for the next click.
    const bool stillConnected = std::any_of(handlers_->list.begin(), handlers_->list.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
    if (stillConnected) (*handler)(control, handled, cancelDefault);
  }
}

// ---- controls ----

void MemoryCommandBarControl::requireAlive() const {
  if (deleted_) raiseInvalidCall("the menu control '" + caption_ + "' was deleted");
}

std::string MemoryCommandBarControl::Caption() const {
  requireAlive();
  return caption_;
}

void MemoryCommandBarControl::Caption(std::string_view caption) {
  requireAlive();
  caption_ = std::string(caption);
}

std::string MemoryCommandBarControl::Tag() const {
  requireAlive();
  return tag_;
}

void MemoryCommandBarControl::Tag(std::string_view tag) {
  requireAlive();
  tag_ = std::string(tag);
}

void MemoryCommandBarControl::Delete() {
  requireAlive();
  // Set before the erase, because the bar may hold the last reference to this control.
  deleted_ = true;
  if (const std::shared_ptr<MemoryCommandBar> bar = bar_.lock())
    std::erase_if(bar->controls(), [this](const auto& c) { return c.get() == this; });
}

void MemoryCommandBarControl::Execute() {
  requireAlive();
  // The shared pointer keeps the control, and with it the events object, alive when a handler
  // deletes the control.
  if (events_) events_->raiseClick(shared_from_this());
}

std::shared_ptr<CommandBar> MemoryCommandBarControl::Parent() {
  requireAlive();
  std::shared_ptr<MemoryCommandBar> bar = bar_.lock();
  if (!bar) raiseNoObject("the command bar of '" + caption_ + "' is gone");
  return bar;
}

std::shared_ptr<MemoryCommandBarEvents> MemoryCommandBarControl::events() {
  requireAlive();
  // Made on first request; until then Execute has nobody to tell.
  if (!events_) events_ = std::make_shared<MemoryCommandBarEvents>();
  return events_;
}

int32_t MemoryCommandBarControls::Count() const { return static_cast<int32_t>(owner_.controls().size()); }

std::shared_ptr<CommandBarControl> MemoryCommandBarControls::Item(int32_t index) {
  if (index < 1 || index > Count()) raiseBadIndex("Controls", index);
  return owner_.controls()[static_cast<size_t>(index - 1)];
}

std::shared_ptr<CommandBarControl> MemoryCommandBarControls::Add(int32_t type) {
  if (type != kControlButton) raiseInvalidCall("only buttons (type 1) can be added");
  auto control = std::make_shared<MemoryCommandBarControl>(owner_.weak_from_this());
  owner_.controls().push_back(control);
  return control;
}

// ---- bars ----

std::shared_ptr<CommandBarControls> MemoryCommandBar::Controls() {
  // Shares ownership with the bar, since the collection is a member of it and refers back to it.
  return std::shared_ptr<CommandBarControls>(shared_from_this(), &controlsCollection_);
}

void MemoryCommandBar::Delete() {
  if (const std::shared_ptr<MemoryCommandBars> bars = bars_.lock()) bars->remove(this);
}

std::shared_ptr<CommandBar> MemoryCommandBars::Item(int32_t index) {
  if (index < 1 || index > Count()) raiseBadIndex("CommandBars", index);
  return bars_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<CommandBar> MemoryCommandBars::Item(std::string_view name) {
  for (const auto& bar : bars_)
    if (core::equalsNoCase(bar->Name(), name)) return bar;
  // An unknown name gives null instead of an error, which Add relies on to test for a duplicate.
  return nullptr;
}

std::shared_ptr<CommandBar> MemoryCommandBars::Add(std::string_view name) {
  if (Item(name)) raiseInvalidCall("a command bar named '" + std::string(name) + "' exists");
  auto bar = std::make_shared<MemoryCommandBar>(weak_from_this(), std::string(name));
  bars_.push_back(bar);
  return bar;
}

void MemoryCommandBars::remove(const MemoryCommandBar* bar) {
  std::erase_if(bars_, [bar](const auto& b) { return b.get() == bar; });
}

}  // namespace kelmora::ide
