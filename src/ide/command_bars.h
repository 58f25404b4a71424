#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ide/ide_types.h"

namespace kelmora::ide {

// A menu button. Using a deleted control raises 5.
class CommandBarControl {
 public:
  virtual ~CommandBarControl() = default;
  virtual std::string Caption() const = 0;
  virtual void Caption(std::string_view caption) = 0;
  virtual std::string Tag() const = 0;
  virtual void Tag(std::string_view tag) = 0;
  virtual void Delete() = 0;
  // Clicks the button: raises Click on every connected handler, in the order
  // they were connected.
  virtual void Execute() = 0;
  virtual std::shared_ptr<CommandBar> Parent() = 0;
};

class CommandBarControls {
 public:
  virtual ~CommandBarControls() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<CommandBarControl> Item(int32_t index) = 0;  // 9 when out of range
  // kControlButton adds a button at the end; other types raise 5.
  virtual std::shared_ptr<CommandBarControl> Add(int32_t type) = 0;
};

class CommandBar {
 public:
  virtual ~CommandBar() = default;
  virtual std::string Name() const = 0;
  virtual std::shared_ptr<CommandBarControls> Controls() = 0;
  virtual void Delete() = 0;
};

class CommandBars {
 public:
  virtual ~CommandBars() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<CommandBar> Item(int32_t index) = 0;  // 9 when out of range
  // The bar of that name (any case), or nothing.
  virtual std::shared_ptr<CommandBar> Item(std::string_view name) = 0;
  virtual std::shared_ptr<CommandBar> Add(std::string_view name) = 0;
};

// Click(CommandBarControl, handled, CancelDefault): each handler sees the
// flags as the handlers before it left them.
using ClickHandler = std::function<void(const std::shared_ptr<CommandBarControl>& CommandBarControl, bool& handled,
                                        bool& CancelDefault)>;

// Keeps a handler connected while it lives; safe to outlive the event source.
class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(std::weak_ptr<void> source, std::function<void()> disconnect);
  ~EventConnection();
  EventConnection(EventConnection&& other) noexcept;
  EventConnection& operator=(EventConnection&& other) noexcept;
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;

  bool connected() const;
  void disconnect();

 private:
  std::weak_ptr<void> source_;
  std::function<void()> disconnect_;
};

// The event source of one menu control.
class CommandBarEvents {
 public:
  virtual ~CommandBarEvents() = default;
  [[nodiscard]] virtual EventConnection Connect(ClickHandler handler) = 0;
};

class Events {
 public:
  virtual ~Events() = default;
  // The event source of a control of this IDE's command bars; nothing raises 91.
  virtual std::shared_ptr<ide::CommandBarEvents> CommandBarEvents(
      const std::shared_ptr<CommandBarControl>& control) = 0;
};

}  // namespace kelmora::ide
