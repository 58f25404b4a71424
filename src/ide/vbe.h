#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ide/ide_types.h"

namespace kelmora::ide {

class VBProjects {
 public:
  virtual ~VBProjects() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<VBProject> Item(int32_t index) = 0;  // 9 when out of range
  // Loads a project file; it becomes the active project when none is.
  virtual std::shared_ptr<VBProject> AddFromFile(const std::filesystem::path& path) = 0;
  // Closes a project without saving it; another one (or none) becomes the
  // active project, and its code panes are no longer active.
  virtual void Remove(const std::shared_ptr<VBProject>& project) = 0;
};

// Which IDE the add-ins run in: the VB6 IDE or the VBA editor of Office.
// Found once when the add-in connects and asked of the VBE from then on.
enum class HostKind { Vb6, Vba };

// The IDE's root object.
class VBE {
 public:
  virtual ~VBE() = default;

  virtual HostKind Host() const = 0;

  virtual std::shared_ptr<ide::VBProjects> VBProjects() = 0;
  virtual std::shared_ptr<VBProject> ActiveVBProject() = 0;  // nothing when none
  virtual void ActiveVBProject(std::shared_ptr<VBProject> project) = 0;
  // Nothing when no code window is active. The host (or a test) sets it, or a
  // pane's Show() / a code component's Activate() does.
  virtual std::shared_ptr<CodePane> ActiveCodePane() = 0;
  virtual void ActiveCodePane(std::shared_ptr<CodePane> pane) = 0;
  virtual std::shared_ptr<ide::CommandBars> CommandBars() = 0;
  virtual std::shared_ptr<ide::Events> Events() = 0;
  // The IDE's main window, which owns the add-ins' windows; its hWnd is 0
  // when the IDE cannot say.
  virtual std::shared_ptr<Window> MainWindow() = 0;
  // The folder the IDE last opened or saved a file in.
  virtual std::string LastUsedPath() const = 0;
  virtual void LastUsedPath(std::string path) = 0;
};

}  // namespace kelmora::ide
