#include "ide/project_loader.h"

#include "ide/memory_component.h"
#include "ide/memory_project.h"
#include "ide/memory_vbe.h"

namespace kelmora::ide {

std::shared_ptr<VBE> createVBE() { return std::make_shared<MemoryVBE>(); }

std::shared_ptr<VBProject> loadProject(const std::filesystem::path& vbp) { return MemoryProject::load(vbp); }

std::vector<MemberFile> listMemberFiles(const std::filesystem::path& vbp) {
  return MemoryProject::listMemberFiles(vbp);
}

std::shared_ptr<VBComponent> loadComponentFile(const std::filesystem::path& file) {
  std::shared_ptr<MemoryProject> project = MemoryProject::forComponentFile(file);
  // Rooted at the project, so that the project lives as long as its component is held.
  return std::shared_ptr<VBComponent>(project, project->item(1).get());
}

std::shared_ptr<VBComponent> loadComponentText(const std::filesystem::path& file, std::string bytes) {
  std::shared_ptr<MemoryProject> project =
      MemoryProject::forComponentText(file, core::FileSnapshot{std::move(bytes), {}, false});
  return std::shared_ptr<VBComponent>(project, project->item(1).get());
}

}  // namespace kelmora::ide
