#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ide/command_bars.h"
#include "ide/memory_command_bars.h"
#include "ide/memory_project.h"
#include "ide/vb_component.h"
#include "ide/vbe.h"

namespace kelmora::ide {

class MemoryVBE;

class MemoryVBProjects final : public VBProjects {
 public:
  explicit MemoryVBProjects(MemoryVBE& owner) : owner_(owner) {}
  int32_t Count() const override;
  std::shared_ptr<VBProject> Item(int32_t index) override;
  std::shared_ptr<VBProject> AddFromFile(const std::filesystem::path& path) override;
  void Remove(const std::shared_ptr<VBProject>& project) override;

 private:
  MemoryVBE& owner_;
};

class MemoryEvents final : public Events {
 public:
  std::shared_ptr<ide::CommandBarEvents> CommandBarEvents(const std::shared_ptr<CommandBarControl>& control) override;
};

// The main window of the in-memory IDE: no native window unless the host
// that shows the model gives its own.
class MemoryMainWindow final : public Window {
 public:
  std::string Caption() const override { return caption_; }
  bool Visible() const override { return visible_; }
  void SetFocus() override { visible_ = true; }
  void Close() override { visible_ = false; }
  int32_t hWnd() const override { return handle_; }

  void caption(std::string caption) { caption_ = std::move(caption); }
  void handle(int32_t hwnd) { handle_ = hwnd; }

 private:
  std::string caption_;
  int32_t handle_ = 0;
  bool visible_ = true;
};

// The IDE of the in-memory model.
class MemoryVBE final : public VBE, public PaneHost, public std::enable_shared_from_this<MemoryVBE> {
 public:
  MemoryVBE();

  std::shared_ptr<ide::VBProjects> VBProjects() override;
  std::shared_ptr<VBProject> ActiveVBProject() override { return activeProject_; }
  void ActiveVBProject(std::shared_ptr<VBProject> project) override { activeProject_ = std::move(project); }
  std::shared_ptr<CodePane> ActiveCodePane() override { return activePane_; }
  void ActiveCodePane(std::shared_ptr<CodePane> pane) override { activePane_ = std::move(pane); }
  std::shared_ptr<ide::CommandBars> CommandBars() override { return bars_; }
  std::shared_ptr<ide::Events> Events() override;
  std::shared_ptr<Window> MainWindow() override;
  HostKind Host() const override { return HostKind::Vb6; }  // a model of the VB6 IDE
  std::string LastUsedPath() const override { return lastUsedPath_; }
  void LastUsedPath(std::string path) override { lastUsedPath_ = std::move(path); }

  // The PaneHost side of the IDE: a pane shown through it becomes the active one, the same effect
  // as the ActiveCodePane setter.
  void showPane(std::shared_ptr<CodePane> pane) override { activePane_ = std::move(pane); }

  std::vector<std::shared_ptr<MemoryProject>>& projects() { return projects_; }
  MemoryMainWindow& mainWindow() { return mainWindow_; }

 private:
  std::vector<std::shared_ptr<MemoryProject>> projects_;
  MemoryVBProjects projectsCollection_{*this};
  std::shared_ptr<VBProject> activeProject_;
  std::shared_ptr<CodePane> activePane_;
  std::shared_ptr<MemoryCommandBars> bars_;
  MemoryEvents events_;
  MemoryMainWindow mainWindow_;
  std::string lastUsedPath_;
};

}  // namespace kelmora::ide
