#include "ide/memory_vbe.h"

#include <algorithm>

#include "ide/ide_errors.h"
#include "ide/memory_component.h"
#include "platform/core/path_text.h"

namespace kelmora::ide {

namespace {
constexpr std::string_view kAddInsBar = "Add-Ins";
}

int32_t MemoryVBProjects::Count() const { return static_cast<int32_t>(owner_.projects().size()); }

// Callers count from 1 and the vector from 0: index 3 reads element 2, while 0 and Count() + 1
// raise.
std::shared_ptr<VBProject> MemoryVBProjects::Item(int32_t index) {
  if (index < 1 || index > Count()) raiseBadIndex("VBProjects", index);
  return owner_.projects()[static_cast<size_t>(index - 1)];
}

std::shared_ptr<VBProject> MemoryVBProjects::AddFromFile(const std::filesystem::path& path) {
  // A load that raises leaves the list, the active project and the last used folder as they were.
  std::shared_ptr<MemoryProject> project = MemoryProject::load(path);
  project->attachHost(std::static_pointer_cast<PaneHost>(owner_.shared_from_this()));
  owner_.projects().push_back(project);
  if (!owner_.ActiveVBProject()) owner_.ActiveVBProject(project);
  owner_.LastUsedPath(core::pathText(core::pathFromText(project->FileName()).parent_path()));
  return project;
}

void MemoryVBProjects::Remove(const std::shared_ptr<VBProject>& project) {
  auto& projects = owner_.projects();
  const auto it = std::find(projects.begin(), projects.end(), project);
  if (it == projects.end()) raiseInvalidCall("the project is not open in this IDE");
  projects.erase(it);
  if (const auto pane = owner_.ActiveCodePane();
      pane && pane->CodeModule()->Parent()->Collection()->Parent() == project)
    owner_.ActiveCodePane(nullptr);
  if (owner_.ActiveVBProject() == project)
    owner_.ActiveVBProject(projects.empty() ? nullptr : std::shared_ptr<VBProject>(projects.front()));
}

std::shared_ptr<CommandBarEvents> MemoryEvents::CommandBarEvents(const std::shared_ptr<CommandBarControl>& control) {
  if (!control) raiseNoObject("CommandBarEvents needs a menu control");
  const auto own = std::dynamic_pointer_cast<MemoryCommandBarControl>(control);
  if (!own) raiseInvalidCall("the control is not one of this IDE's command bars");
  return own->events();
}

MemoryVBE::MemoryVBE() : bars_(std::make_shared<MemoryCommandBars>()) { bars_->Add(kAddInsBar); }

std::shared_ptr<VBProjects> MemoryVBE::VBProjects() {
  // The handle points at a member but shares ownership of the whole MemoryVBE, so the collection's
  // back reference stays valid while a caller holds it. shared_from_this() needs the IDE itself to
  // be owned by a shared_ptr.
  return std::shared_ptr<ide::VBProjects>(shared_from_this(), &projectsCollection_);
}

std::shared_ptr<Events> MemoryVBE::Events() { return std::shared_ptr<ide::Events>(shared_from_this(), &events_); }

std::shared_ptr<Window> MemoryVBE::MainWindow() { return std::shared_ptr<Window>(shared_from_this(), &mainWindow_); }

}  // namespace kelmora::ide
