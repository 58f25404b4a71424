#include "ide/late_bound/late_bound_objects.h"
#include "ide/late_bound/late_bound_vbe.h"
#include "ide/late_bound/late_object_of.h"
#include "platform/core/runtime_error.h"

namespace kelmora::ide {

namespace {

// The VB6 IDE's VBE answers FullName (the path of the IDE's program); the
// VBA editor's has no such member and raises (public documentation of the
// VBA extensibility object model; reported by users of public open-source
// add-ins for both IDEs). The one place where a failing member decides
// anything: every later question about the host asks VBE::Host().
HostKind hostKindOf(const late::DispatchObject& vbe) {
  try {
    vbe.get("FullName");
    return HostKind::Vb6;
  } catch (const core::RuntimeError&) {
    return HostKind::Vba;
  }
}

}  // namespace

std::shared_ptr<VBE> lateBoundVBE(IDispatch* vbe) {
  late::DispatchObject object{com::ComPtr<IDispatch>(vbe)};
  const HostKind host = hostKindOf(object);
  return std::make_shared<late::LateVBE>(std::move(object), host);
}

namespace late {

std::shared_ptr<ide::VBProjects> LateVBE::VBProjects() { return wrap<LateVBProjects>(vbe_.get("VBProjects"), host_); }

std::shared_ptr<VBProject> LateVBE::ActiveVBProject() {
  return wrap<LateVBProject>(vbe_.get("ActiveVBProject"), host_);
}

// An object property is assigned by reference, as Set does in Basic; a plain put would ask for a
// value assignment instead. A project from another model raises 13.
void LateVBE::ActiveVBProject(std::shared_ptr<VBProject> project) {
  vbe_.putRef("ActiveVBProject", com::Variant(objectOf<LateVBProject>(project)));
}

std::shared_ptr<CodePane> LateVBE::ActiveCodePane() { return wrap<LateCodePane>(vbe_.get("ActiveCodePane"), host_); }

void LateVBE::ActiveCodePane(std::shared_ptr<CodePane> pane) {
  vbe_.putRef("ActiveCodePane", com::Variant(objectOf<LateCodePane>(pane)));
}

std::shared_ptr<ide::CommandBars> LateVBE::CommandBars() { return wrap<LateCommandBars>(vbe_.get("CommandBars")); }

std::shared_ptr<ide::Events> LateVBE::Events() { return wrap<LateEvents>(vbe_.get("Events")); }

std::shared_ptr<Window> LateVBE::MainWindow() { return wrap<LateWindow>(vbe_.get("MainWindow")); }

std::string LateVBE::LastUsedPath() const { return vbe_.get("LastUsedPath").toString(); }

void LateVBE::LastUsedPath(std::string path) { vbe_.put("LastUsedPath", com::Variant(path)); }

}  // namespace late
}  // namespace kelmora::ide
