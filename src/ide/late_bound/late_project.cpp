#include "ide/late_bound/file_name_text.h"
#include "ide/late_bound/late_bound_objects.h"
#include "ide/late_bound/late_object_of.h"

namespace kelmora::ide::late {

int32_t LateVBProjects::Count() const { return projects_.get("Count").toInt32(); }

std::shared_ptr<VBProject> LateVBProjects::Item(int32_t index) {
  return wrap<LateVBProject>(projects_.get("Item", {index}), host_);
}

std::shared_ptr<VBProject> LateVBProjects::AddFromFile(const std::filesystem::path& path) {
  return wrap<LateVBProject>(projects_.get("AddFromFile", {com::Variant(fileNameText(path))}), host_);
}

// A project of another model raises 13 before the IDE is called, while an empty pointer goes
// through as a null object.
void LateVBProjects::Remove(const std::shared_ptr<VBProject>& project) {
  projects_.call("Remove", {com::Variant(objectOf<LateVBProject>(project))});
}

std::string LateVBProject::Name() const { return project_.get("Name").toString(); }
int32_t LateVBProject::Type() const { return project_.get("Type").toInt32(); }
std::string LateVBProject::FileName() const { return project_.get("FileName").toString(); }
// Asked of the IDE each time, so a save made by the user in the IDE shows here as well.
bool LateVBProject::IsDirty() const { return project_.get("IsDirty").toBool(); }

// The VBA editor's VBProject has Protection (its extensibility library's
// published members); the VB6 IDE's projects are never locked, so its
// object is not asked.
int32_t LateVBProject::Protection() const {
  return host_ == HostKind::Vba ? project_.get("Protection").toInt32() : kProtectionNone;
}

std::shared_ptr<ide::VBComponents> LateVBProject::VBComponents() {
  return wrap<LateVBComponents>(project_.get("VBComponents"), host_);
}

// The object model saves a project under a name; its own name saves it in place.
void LateVBProject::Save() { project_.call("SaveAs", {com::Variant(FileName())}); }

int32_t LateVBComponents::Count() const { return components_.get("Count").toInt32(); }

std::shared_ptr<VBComponent> LateVBComponents::Item(int32_t index) {
  return wrap<LateVBComponent>(components_.get("Item", {index}), host_);
}

std::shared_ptr<VBComponent> LateVBComponents::Item(std::string_view name) {
  return wrap<LateVBComponent>(components_.get("Item", {com::Variant(name)}), host_);
}

std::shared_ptr<VBComponent> LateVBComponents::Add(int32_t type) {
  return wrap<LateVBComponent>(components_.get("Add", {type}), host_);
}

std::shared_ptr<VBProject> LateVBComponents::Parent() { return wrap<LateVBProject>(components_.get("Parent"), host_); }

}  // namespace kelmora::ide::late
