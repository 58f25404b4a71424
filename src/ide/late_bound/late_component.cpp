#include "ide/late_bound/file_name_text.h"
#include "ide/late_bound/late_bound_objects.h"

namespace kelmora::ide::late {

std::string LateVBComponent::Name() const { return component_.get("Name").toString(); }
void LateVBComponent::Name(std::string_view name) { component_.put("Name", com::Variant(name)); }
int32_t LateVBComponent::Type() const { return component_.get("Type").toInt32(); }
bool LateVBComponent::IsDirty() const { return component_.get("IsDirty").toBool(); }

// The object model keeps a component's files in a list; the first is its
// source file. The VBA editor's components live inside their document and
// its object model has no such list: they have no file of their own.
std::string LateVBComponent::FileName() const {
  if (host_ == HostKind::Vba) return {};
  return component_.get("FileNames", {1}).toString();
}

std::shared_ptr<ide::CodeModule> LateVBComponent::CodeModule() {
  return wrap<LateCodeModule>(component_.get("CodeModule"), host_);
}

std::shared_ptr<ide::Designer> LateVBComponent::Designer() {
  return wrap<LateDesigner>(component_.get("Designer"), host_);
}

std::shared_ptr<Window> LateVBComponent::DesignerWindow() { return wrap<LateWindow>(component_.get("DesignerWindow")); }

void LateVBComponent::Activate() { component_.call("Activate"); }

void LateVBComponent::SaveAs(const std::filesystem::path& path) {
  component_.call("SaveAs", {com::Variant(fileNameText(path))});
}

// Its own name, as the IDE gave it, saves it in place.
void LateVBComponent::Save() { component_.call("SaveAs", {com::Variant(FileName())}); }

void LateVBComponent::Export(const std::filesystem::path& path) {
  component_.call("Export", {com::Variant(fileNameText(path))});
}

std::shared_ptr<ide::VBComponents> LateVBComponent::Collection() {
  return wrap<LateVBComponents>(component_.get("Collection"), host_);
}

std::string LateWindow::Caption() const { return window_.get("Caption").toString(); }
bool LateWindow::Visible() const { return window_.get("Visible").toBool(); }
void LateWindow::SetFocus() { window_.call("SetFocus"); }
void LateWindow::Close() { window_.call("Close"); }
int32_t LateWindow::hWnd() const { return window_.get("hWnd").toInt32(); }

}  // namespace kelmora::ide::late
