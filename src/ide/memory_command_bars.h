/*
 * Declares the in-memory menu bars: a collection of bars, the controls on a bar and the events of
 * a control. Ownership runs downwards through shared pointers, and the weak pointers upwards avoid
 * cycles. Callers reach a bar's controls through a small collection object that lives inside the
 * bar and edits the bar's own list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ide/command_bars.h"

namespace kelmora::ide {

class MemoryCommandBar;
class MemoryCommandBars;

// The handlers connected to one menu control.
class MemoryCommandBarEvents final : public CommandBarEvents {
 public:
  EventConnection Connect(ClickHandler handler) override;
  void raiseClick(const std::shared_ptr<CommandBarControl>& control);

 private:
  struct Handlers {
    // Counts up without reusing a number, so a late disconnect cannot remove a handler connected
    // after it.
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::shared_ptr<ClickHandler>>> list;
  };
  // Shared so that a disconnect callback can watch it through a weak pointer and notice when it is
  // gone.
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

class MemoryCommandBarControl final : public CommandBarControl,
                                      public std::enable_shared_from_this<MemoryCommandBarControl> {
 public:
  explicit MemoryCommandBarControl(std::weak_ptr<MemoryCommandBar> bar) : bar_(std::move(bar)) {}
  std::string Caption() const override;
  void Caption(std::string_view caption) override;
  std::string Tag() const override;
  void Tag(std::string_view tag) override;
  void Delete() override;
  void Execute() override;
  std::shared_ptr<CommandBar> Parent() override;

  std::shared_ptr<MemoryCommandBarEvents> events();

 private:
  void requireAlive() const;
  std::weak_ptr<MemoryCommandBar> bar_;
  std::string caption_;
  std::string tag_;
  // A caller may still hold the control after its bar dropped it; from then on its members raise
  // an error.
  bool deleted_ = false;
  // Null until events() is first called.
  std::shared_ptr<MemoryCommandBarEvents> events_;
};

class MemoryCommandBarControls final : public CommandBarControls {
 public:
  explicit MemoryCommandBarControls(MemoryCommandBar& owner) : owner_(owner) {}
  int32_t Count() const override;
  std::shared_ptr<CommandBarControl> Item(int32_t index) override;
  std::shared_ptr<CommandBarControl> Add(int32_t type) override;

 private:
  MemoryCommandBar& owner_;
};

class MemoryCommandBar final : public CommandBar, public std::enable_shared_from_this<MemoryCommandBar> {
 public:
  MemoryCommandBar(std::weak_ptr<MemoryCommandBars> bars, std::string name)
      : bars_(std::move(bars)), name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  std::shared_ptr<CommandBarControls> Controls() override;
  void Delete() override;

  // The list itself, not a copy: the collection appends to it and a control's Delete erases from
  // it.
  std::vector<std::shared_ptr<MemoryCommandBarControl>>& controls() { return controls_; }

 private:
  std::weak_ptr<MemoryCommandBars> bars_;
  std::string name_;
  std::vector<std::shared_ptr<MemoryCommandBarControl>> controls_;
  // Stores just a reference to the bar, so it can be built while the bar is still under
  // construction.
  MemoryCommandBarControls controlsCollection_{*this};
};

class MemoryCommandBars final : public CommandBars, public std::enable_shared_from_this<MemoryCommandBars> {
 public:
  int32_t Count() const override { return static_cast<int32_t>(bars_.size()); }
  std::shared_ptr<CommandBar> Item(int32_t index) override;
  std::shared_ptr<CommandBar> Item(std::string_view name) override;
  std::shared_ptr<CommandBar> Add(std::string_view name) override;

  void remove(const MemoryCommandBar* bar);

 private:
  std::vector<std::shared_ptr<MemoryCommandBar>> bars_;
};

}  // namespace kelmora::ide
