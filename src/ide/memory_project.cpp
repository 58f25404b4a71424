/*
 * Builds a project in memory from a project file or from a lone component file, and writes back
 * what changed. Loading parses the project text and then makes the components in the order of its
 * members, remembering for them the project entry and the name and path last known there. Save
 * writes the components first, then brings the project's lines in step with their current names
 * and paths. New names are checked against the member list and the project's own name.
 */
#include "ide/memory_project.h"

#include "ide/component_kinds.h"
#include "ide/component_text.h"
#include "ide/ide_errors.h"
#include "ide/memory_component.h"
#include "ide/path_resolver.h"
#include "ide/vb_name.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"

namespace kelmora::ide {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefaultProjectName = "Project1";

// The component's name: its VB_Name, else the name the project lists, else
// its designer's, else its file's.
std::string componentName(const ComponentText& text, std::string_view listed, const fs::path& file,
                          std::string_view bytes) {
  if (!text.vbName.empty()) return text.vbName;
  if (!listed.empty()) return std::string(listed);
  // The name is given as a position in the file, so `bytes` must be the same content that `text`
  // was parsed from.
  if (text.hasDescription && text.description.nameBegin != std::string::npos)
    return std::string(bytes.substr(text.description.nameBegin, text.description.nameLength));
  return core::pathText(file.stem());
}

// Works on the path's text without touching the disk, so the file need not exist. SaveAs brings
// its target into the same form, which lets paths be compared directly.
fs::path normalPath(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// The last segment of a member path as written ("..\res\App.RES" gives "App.RES").
std::string leafName(std::string_view pathText) {
  const size_t slash = pathText.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? pathText : pathText.substr(slash + 1));
}

constexpr std::string_view kNotComponentFile = "not a component file (.bas .cls .frm .ctl .pag .dob .dsr): ";

// The file of a member with text. Only component files by their extension:
// a project naming itself, a system file or a device must not get it rewritten.
fs::path memberFile(const fs::path& folder, const ProjectMember& entry, std::string_view label) {
  // The leaf is cut out by hand because std::filesystem takes "\" as a separator on Windows but
  // not on Linux. Entry lines count from 0 and messages from 1.
  if (!componentTypeForExtension(core::pathText(core::pathFromText(leafName(entry.pathText)).extension())))
    raiseFormatError(label, entry.line + 1, std::string(kNotComponentFile) + entry.pathText);
  try {
    return resolveMemberPath(folder, entry.pathText);
  } catch (const core::RuntimeError& e) {
    // Raised again with the project file's label and line, so that the message points at the entry
    // that names the path.
    raiseAtLine(e, label, entry.line + 1);
  }
}

}  // namespace

// ---- components ----

int32_t MemoryComponents::Count() const { return owner_.count(); }

std::shared_ptr<VBComponent> MemoryComponents::Item(int32_t index) { return owner_.item(index); }

std::shared_ptr<VBComponent> MemoryComponents::Item(std::string_view name) { return owner_.item(name); }

std::shared_ptr<VBComponent> MemoryComponents::Add(int32_t type) {
  if (type != kStdModule) raiseInvalidCall("only standard modules (type 1) can be added");
  return owner_.addModule();
}

std::shared_ptr<VBProject> MemoryComponents::Parent() { return owner_.shared_from_this(); }

// ---- project ----

std::shared_ptr<MemoryProject> MemoryProject::load(const fs::path& vbp) {
  auto project = std::make_shared<MemoryProject>();
  project->file_ = normalPath(vbp);
  project->folder_ = project->file_.parent_path();
  // Kept as the base for Save, which compares the new bytes with it.
  project->disk_ = core::readFileSnapshot(project->file_);
  project->text_ = parseProjectText(project->disk_.bytes, core::pathText(project->file_.filename()));
  // Needs a project that a shared_ptr already owns, because the components get a weak pointer to
  // it.
  project->loadMembers();
  return project;
}

void MemoryProject::loadMembers() {
  const std::string label = core::pathText(file_.filename());
  for (size_t i = 0; i < text_.members.size(); ++i) {
    const ProjectMember& entry = text_.members[i];
    if (!entry.kind->hasText) {
      // Never read, so a missing one does not stop the project from loading.
      fs::path path;
      try {
        path = resolveMemberPath(folder_, entry.pathText);
      } catch (const core::RuntimeError&) {
        // A path that cannot be resolved still gets a place to show: "..\res\App.RES" becomes
        // "App.RES" in the project's folder.
        path = folder_ / core::pathFromText(leafName(entry.pathText));
      }
      // The empty saved name does no harm, since updateProjectText skips members without code.
      members_.push_back(
          {std::make_shared<MemoryComponent>(weak_from_this(), entry.kind->type, leafName(entry.pathText), path),
           i,
           path,
           {}});
      continue;
    }
    const fs::path path = memberFile(folder_, entry, label);
    core::FileSnapshot disk;
    try {
      disk = core::readFileSnapshot(path);
    } catch (const core::RuntimeError& e) {
      raiseAtLine(e, label, entry.line + 1);
    }
    ComponentText text = parseComponentText(disk.bytes, core::pathText(path.filename()));
    // The extension alone does not settle the type of a form; its top class does, and the
    // component's constructor then decides by type whether to make a designer.
    const int32_t type = refineFormType(entry.kind->type, text.description.topClass);
    // Must come before the component is made, which takes over both the text and the bytes that
    // the name is read from.
    std::string name = componentName(text, entry.name, path, disk.bytes);
    auto component =
        std::make_shared<MemoryComponent>(weak_from_this(), type, name, std::move(text), path, std::move(disk));
    // The saved name is the component's own, not the listed one, so a difference between the two
    // at load does not count as a rename.
    members_.push_back({std::move(component), i, path, std::move(name)});
  }
}

// Resolves the paths without reading the member files. A bad entry is returned with its error and
// an empty path, so the others are still listed; an error in the project file itself ends the
// call.
std::vector<MemberFile> MemoryProject::listMemberFiles(const fs::path& vbp) {
  const fs::path file = normalPath(vbp);
  const std::string label = core::pathText(file.filename());
  const ProjectText text = parseProjectText(core::readFileBytes(file), label);
  std::vector<MemberFile> files;
  for (const ProjectMember& entry : text.members) {
    if (!entry.kind->hasText) continue;
    try {
      files.push_back({entry.line + 1, memberFile(file.parent_path(), entry, label), {}});
    } catch (const core::RuntimeError& e) {
      files.push_back({entry.line + 1, {}, e});
    }
  }
  return files;
}

namespace {

// The component type that the file's extension names; raises 321 for another.
int32_t requireComponentExtension(const fs::path& path) {
  const std::optional<int32_t> kind = componentTypeForExtension(core::pathText(path.extension()));
  if (!kind)
    raiseFormatError(core::pathText(path.filename()), 1, "not a component file (.bas .cls .frm .ctl .pag .dob .dsr)");
  return *kind;
}

}  // namespace

std::shared_ptr<MemoryProject> MemoryProject::forComponentFile(const fs::path& file) {
  const fs::path path = normalPath(file);
  // Checked before reading, so a file of another kind is not opened.
  requireComponentExtension(path);
  return forComponentText(path, core::readFileSnapshot(path));
}

// The caller supplies the content, and `file` gives the type, the folder and the fallback for the
// name. The extension is checked here as well, since this can be called directly.
std::shared_ptr<MemoryProject> MemoryProject::forComponentText(const fs::path& file, core::FileSnapshot disk) {
  const fs::path path = normalPath(file);
  const std::string label = core::pathText(path.filename());
  const int32_t kind = requireComponentExtension(path);
  ComponentText text = parseComponentText(disk.bytes, label);
  const int32_t type = refineFormType(kind, text.description.topClass);

  auto project = std::make_shared<MemoryProject>();
  // file_ stays empty, which makes Save write the component but no project file.
  project->text_.name = std::string(kDefaultProjectName);
  project->folder_ = path.parent_path();
  std::string name = componentName(text, {}, path, disk.bytes);
  auto component = std::make_shared<MemoryComponent>(project, type, name, std::move(text), path, std::move(disk));
  project->members_.push_back({std::move(component), std::nullopt, path, std::move(name)});
  return project;
}

std::shared_ptr<MemoryComponent> MemoryProject::item(int32_t index) const {
  if (index < 1 || index > count()) raiseBadIndex("VBComponents", index);
  return members_[static_cast<size_t>(index - 1)].component;
}

std::shared_ptr<MemoryComponent> MemoryProject::item(std::string_view name) const {
  for (const Member& m : members_)
    if (core::equalsNoCase(m.component->Name(), name)) return m.component;
  raiseNotFound("VBComponents", name);
}

// The first reason found is the one reported: the rules for a name, then the project's name, then
// the other components. The component itself is left out, so it may change the case of its own
// name.
void MemoryProject::checkName(const MemoryComponent& component, std::string_view name) const {
  std::string why = whyInvalidName(name);
  if (why.empty() && core::equalsNoCase(name, text_.name)) why = "'" + std::string(name) + "' is the project's name";
  for (const Member& m : members_) {
    if (!why.empty()) break;
    if (m.component.get() != &component && core::equalsNoCase(m.component->Name(), name))
      why = "a component named '" + m.component->Name() + "' already exists";
  }
  if (!why.empty()) throw core::RuntimeError(core::err::kInvalidPropertyValue, "Invalid property value: " + why);
}

std::shared_ptr<MemoryComponent> MemoryProject::addModule() {
  std::string name;
  // Takes the lowest free number: beside Module1 and Module3 the new one is Module2. The project's
  // name counts as taken too.
  for (int n = 1;; ++n) {
    name = "Module" + std::to_string(n);
    bool taken = core::equalsNoCase(name, text_.name);
    for (const Member& m : members_) taken = taken || core::equalsNoCase(m.component->Name(), name);
    if (!taken) break;
  }
  // The module starts without a file, and Save refuses the project until SaveAs gives it one.
  auto component = std::make_shared<MemoryComponent>(weak_from_this(), kStdModule, name, newModuleText(name),
                                                     fs::path(), core::FileSnapshot{});
  members_.push_back({component, std::nullopt, {}, name});
  // Marks the project changed as well, as its file does not list the module yet.
  component->touch();
  return component;
}

// Adds lines for new members and rewrites those whose name or path changed. Members with code must
// have a file by now, because their path goes into the line.
void MemoryProject::updateProjectText() {
  for (Member& m : members_) {
    const MemoryComponent& c = *m.component;
    if (!c.hasCode()) continue;
    if (!m.entry) {
      ProjectMember entry{0, &memberKindForType(c.Type()), c.Name(), memberPathText(folder_, c.file()), false};
      // The 0 given above is a placeholder; the real line is known once the text is inserted.
      entry.line = insertMemberLine(text_, memberLineText(entry));
      text_.members.push_back(std::move(entry));
      // An index stays right when text_.members grows, where a pointer would not.
      m.entry = text_.members.size() - 1;
      textEdited_ = true;
    } else {
      ProjectMember& entry = text_.members[*m.entry];
      // Kinds whose project line carries no name are not rewritten for a rename.
      const bool renamed = entry.kind->named && c.Name() != m.savedName;
      const bool moved = c.file() != m.savedPath;
      if (!renamed && !moved) continue;
      if (entry.kind->named) entry.name = c.Name();
      // A path that did not change keeps the spelling it has in the project file.
      if (moved) entry.pathText = memberPathText(folder_, c.file());
      text_.lines[entry.line] = memberLineText(entry);
      textEdited_ = true;
    }
    // Recorded so that the next save compares with what the line now says.
    m.savedPath = c.file();
    m.savedName = c.Name();
  }
}

std::shared_ptr<ide::VBComponents> MemoryProject::VBComponents() {
  if (protection_ == kProtectionLocked) raiseProjectLocked(Name());
  return share(&components_);
}

void MemoryProject::Save() {
  // Runs over the whole list before the first write, so one module without a file does not leave
  // the others half saved.
  for (const Member& m : members_) {
    if (m.component->hasCode() && m.component->file().empty())
      throw core::RuntimeError(core::err::kBadFileName, "Bad file name: " + m.component->Name() +
                                                            " has never been saved; save it with SaveAs first");
  }
  // Components go first: if one fails, the project file is not yet touched.
  for (const Member& m : members_) m.component->Save();
  if (!file_.empty()) {
    updateProjectText();
    // An unedited project file stays as read, even when its lines end in mixed styles.
    if (textEdited_) {
      std::string bytes = serializeProjectText(text_);
      // A change that was taken back gives the same bytes and needs no write.
      if (bytes != disk_.bytes) {
        const core::FileIdentity written = core::writeFileAtomically(file_, bytes, disk_);
        disk_ = {std::move(bytes), written};
      }
      textEdited_ = false;
    }
  }
  // Reached when nothing above raised an error, so a failed save leaves the project marked
  // changed.
  dirty_ = false;
}

}  // namespace kelmora::ide
