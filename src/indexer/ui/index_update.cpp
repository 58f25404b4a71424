#include "indexer/ui/index_update.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/code_module.h"
#include "ide/code_rewrite.h"
#include "ide/project_protection.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "indexer/ui/popup_entry_editor.h"
#include "indexfiles/configuration_file.h"
#include "indexfiles/file_exists.h"
#include "indexfiles/file_group.h"
#include "indexfiles/mapping_module.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/same_file.h"

namespace kelmora::indexer {

namespace {

// The component of a project open in the IDE whose file is `path`, or nullptr.
std::shared_ptr<ide::VBComponent> openComponentOf(ide::VBE* vbe, const std::filesystem::path& path) {
  if (vbe == nullptr || path.empty()) return nullptr;
  const std::shared_ptr<ide::VBProjects> projects = vbe->VBProjects();
  for (int32_t p = 1; projects && p <= projects->Count(); ++p) {
    const std::shared_ptr<ide::VBProject> project = projects->Item(p);
    if (!ide::isReadable(ide::require(project))) continue;  // a locked project holds no file the indexer writes
    const auto components = project->VBComponents();
    for (int32_t c = 1; c <= components->Count(); ++c) {
      auto component = components->Item(c);
      const std::string file = component->FileName();
      if (!file.empty() && core::sameFile(core::pathFromText(file), path)) return component;
    }
  }
  return nullptr;
}

// Renumbers a mapping module open in the IDE through its code module, then
// saves it to its file: the IDE would write its own copy over the file at
// its next save. A module holding more than the generated lines is not the
// indexer's to rewrite. The code is put back when saving fails. In the VBA
// editor the module lives in the document, which the user saves.
void renumberOpenModule(ide::VBComponent& component, std::string_view header,
                        const std::map<std::string, std::string>& retired, ide::HostKind host) {
  const auto code = component.CodeModule();
  const std::vector<std::string> before = ide::codeLines(*code);
  if (!indexfiles::isMappingModuleCode(before)) return;
  const std::vector<std::string> after = indexfiles::renumberedModuleCode(before, header, retired);
  if (after == before) return;
  ide::rewriteCode(*code, after);
  if (host == ide::HostKind::Vba) return;
  try {
    component.SaveAs(core::pathFromText(component.FileName()));
  } catch (...) {
    ide::rewriteCode(*code, before);
    throw;
  }
}

}  // namespace

void writeUpdatedIndex(const UpdatedIndexFiles& paths, const PopupEntryEditor& entries, ide::VBE* vbe) {
  const indexfiles::IndexFileTexts texts =
      indexfiles::indexFileTexts(entries.DsrList, entries.CtlList, entries.CtlCount, entries.DsrCount);
  std::vector<indexfiles::FileContent> files = {
      indexfiles::FileContent{core::pathFromText(paths.configuration), texts.configuration},
      indexfiles::FileContent{core::pathFromText(paths.header), texts.header}};
  const std::filesystem::path module = core::pathFromText(paths.mappingModule);
  const std::shared_ptr<ide::VBComponent> open = openComponentOf(vbe, module);
  if (!open) {
    if (!module.empty() && indexfiles::FileExists(module)) {
      const std::string before = core::readFileBytes(module);
      std::string after = indexfiles::renumberedModuleFile(before, texts.header, entries.Retired);
      if (indexfiles::isMappingModuleFile(before) && after != before) files.push_back({module, std::move(after)});
    }
    indexfiles::writeFilesTogether(files);
    return;
  }
  const std::vector<std::filesystem::path> written = {files[0].path, files[1].path};
  const indexfiles::FileRestorePoint previous(written);
  indexfiles::writeFilesTogether(files);
  try {
    renumberOpenModule(*open, texts.header, entries.Retired, vbe->Host());
  } catch (...) {
    previous.restore();
    throw;
  }
}

}  // namespace kelmora::indexer
