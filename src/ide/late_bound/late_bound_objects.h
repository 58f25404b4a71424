#pragma once

// The classes of the late-bound model, one per object of the IDE's model,
// each over the IDispatch of the IDE's object. Member names are those of
// the IDE's published extensibility object model (VBE, VBProject,
// VBComponent, CodeModule, ...) and of the Office command bars
// (CommandBars, CommandBarControl), as the object browser shows them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ide/code_module.h"
#include "ide/command_bars.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "ide/vbe.h"
#include "platform/com/dispatch_object_win32.h"
#include "platform/com/event_sink_win32.h"

namespace kelmora::ide::late {

using com::DispatchObject;

// The wrapper of the object a member gives, or nothing for Nothing; the
// objects of the project tree also get the host kind the VBE found.
template <class T, class... Extra>
std::shared_ptr<T> wrap(const com::Variant& value, Extra... extra) {
  com::ComPtr<IDispatch> object = value.toDispatch();
  if (!object) return nullptr;
  return std::make_shared<T>(DispatchObject(std::move(object)), extra...);
}

class LateVBE final : public VBE {
 public:
  LateVBE(DispatchObject vbe, HostKind host) : vbe_(std::move(vbe)), host_(host) {}
  HostKind Host() const override { return host_; }
  std::shared_ptr<ide::VBProjects> VBProjects() override;
  std::shared_ptr<VBProject> ActiveVBProject() override;
  void ActiveVBProject(std::shared_ptr<VBProject> project) override;
  std::shared_ptr<CodePane> ActiveCodePane() override;
  void ActiveCodePane(std::shared_ptr<CodePane> pane) override;
  std::shared_ptr<ide::CommandBars> CommandBars() override;
  std::shared_ptr<ide::Events> Events() override;
  std::shared_ptr<Window> MainWindow() override;
  std::string LastUsedPath() const override;
  void LastUsedPath(std::string path) override;

 private:
  DispatchObject vbe_;
  HostKind host_;
};

class LateVBProjects final : public VBProjects {
 public:
  LateVBProjects(DispatchObject projects, HostKind host) : projects_(std::move(projects)), host_(host) {}
  int32_t Count() const override;
  std::shared_ptr<VBProject> Item(int32_t index) override;
  std::shared_ptr<VBProject> AddFromFile(const std::filesystem::path& path) override;
  void Remove(const std::shared_ptr<VBProject>& project) override;

 private:
  DispatchObject projects_;
  HostKind host_;
};

class LateVBProject final : public VBProject {
 public:
  LateVBProject(DispatchObject project, HostKind host) : project_(std::move(project)), host_(host) {}
  std::string Name() const override;
  int32_t Type() const override;
  std::string FileName() const override;
  bool IsDirty() const override;
  int32_t Protection() const override;
  std::shared_ptr<ide::VBComponents> VBComponents() override;
  void Save() override;

  // A raw pointer carries no ownership, so a caller that keeps it longer than this adapter lives
  // must take its own reference. It is declared on the concrete class, so code that holds a
  // VBProject has to get to the LateVBProject first.
  IDispatch* object() const { return project_.get(); }

 private:
  DispatchObject project_;
  HostKind host_;
};

class LateVBComponents final : public VBComponents {
 public:
  LateVBComponents(DispatchObject components, HostKind host) : components_(std::move(components)), host_(host) {}
  int32_t Count() const override;
  std::shared_ptr<VBComponent> Item(int32_t index) override;
  std::shared_ptr<VBComponent> Item(std::string_view name) override;
  std::shared_ptr<VBComponent> Add(int32_t type) override;
  std::shared_ptr<VBProject> Parent() override;

 private:
  DispatchObject components_;
  HostKind host_;
};

class LateVBComponent final : public VBComponent {
 public:
  LateVBComponent(DispatchObject component, HostKind host) : component_(std::move(component)), host_(host) {}
  std::string Name() const override;
  void Name(std::string_view name) override;
  int32_t Type() const override;
  bool IsDirty() const override;
  std::string FileName() const override;
  std::shared_ptr<ide::CodeModule> CodeModule() override;
  std::shared_ptr<ide::Designer> Designer() override;
  std::shared_ptr<Window> DesignerWindow() override;
  void Activate() override;
  void SaveAs(const std::filesystem::path& path) override;
  void Save() override;
  void Export(const std::filesystem::path& path) override;
  std::shared_ptr<ide::VBComponents> Collection() override;

 private:
  DispatchObject component_;
  HostKind host_;
};

class LateWindow final : public Window {
 public:
  explicit LateWindow(DispatchObject window) : window_(std::move(window)) {}
  std::string Caption() const override;
  bool Visible() const override;
  void SetFocus() override;
  void Close() override;
  int32_t hWnd() const override;

 private:
  DispatchObject window_;
};

class LateCodeModule final : public CodeModule {
 public:
  LateCodeModule(DispatchObject module, HostKind host) : module_(std::move(module)), host_(host) {}
  std::shared_ptr<VBComponent> Parent() override;
  std::string Name() const override;
  int32_t CountOfLines() const override;
  std::string Lines(int32_t start, int32_t count) const override;
  void DeleteLines(int32_t start, int32_t count) override;
  void InsertLines(int32_t line, std::string_view text) override;
  void ReplaceLine(int32_t line, std::string_view text) override;
  std::shared_ptr<ide::CodePane> CodePane() override;

 private:
  DispatchObject module_;
  HostKind host_;
};

class LateCodePane final : public CodePane {
 public:
  LateCodePane(DispatchObject pane, HostKind host) : pane_(std::move(pane)), host_(host) {}
  std::shared_ptr<ide::CodeModule> CodeModule() override;
  void Show() override;

  // Lent under the same terms as LateVBProject::object().
  IDispatch* object() const { return pane_.get(); }

 private:
  DispatchObject pane_;
  HostKind host_;
};

class LateProperty final : public Property {
 public:
  explicit LateProperty(DispatchObject property) : property_(std::move(property)) {}
  std::string Name() const override;
  // The interface promises text in the form a component file stores, whatever type the live
  // property has, so callers must not expect a typed value.
  std::string Value() const override;

 private:
  DispatchObject property_;
};

class LateProperties final : public Properties {
 public:
  explicit LateProperties(DispatchObject properties) : properties_(std::move(properties)) {}
  int32_t Count() const override;
  std::shared_ptr<Property> Item(int32_t index) override;
  std::shared_ptr<Property> Item(std::string_view name) override;

 private:
  DispatchObject properties_;
};

class LateVBControl final : public VBControl {
 public:
  explicit LateVBControl(DispatchObject control) : control_(std::move(control)) {}
  std::string ClassName() const override;
  // Overridden because the base version falls back to ClassName(), which has no library prefix.
  std::string ProgId() const override;
  std::shared_ptr<ide::Properties> Properties() override;

 private:
  DispatchObject control_;
};

class LateVBControls final : public VBControls {
 public:
  explicit LateVBControls(DispatchObject controls) : controls_(std::move(controls)) {}
  int32_t Count() const override;
  std::shared_ptr<VBControl> Item(int32_t index) override;

 private:
  DispatchObject controls_;
};

// The controls of a VBA UserForm: the forms library's Controls collection.
// Its controls have no VBControls entry, Properties, ClassName or ProgID;
// Name and HelpContextID are their own properties, and their class is the
// name of their type. Some controls do not answer the forms library's
// common control interface, so all of this goes through IDispatch.
class LateUserFormControl final : public VBControl {
 public:
  explicit LateUserFormControl(DispatchObject control) : control_(std::move(control)) {}
  // The name of the control's type, e.g. "CommandButton", "TextBox".
  std::string ClassName() const override;
  // "Name" and "HelpContextID", read from the control itself.
  std::shared_ptr<ide::Properties> Properties() override;

 private:
  DispatchObject control_;
};

class LateUserFormControls final : public VBControls {
 public:
  explicit LateUserFormControls(DispatchObject controls) : controls_(std::move(controls)) {}
  int32_t Count() const override;
  std::shared_ptr<VBControl> Item(int32_t index) override;

 private:
  DispatchObject controls_;
};

class LateDesigner final : public Designer {
 public:
  LateDesigner(DispatchObject designer, HostKind host) : designer_(std::move(designer)), host_(host) {}
  std::shared_ptr<ide::VBControls> VBControls() override;

 private:
  DispatchObject designer_;
  HostKind host_;
};

class LateCommandBarControl final : public CommandBarControl {
 public:
  explicit LateCommandBarControl(DispatchObject control) : control_(std::move(control)) {}
  std::string Caption() const override;
  void Caption(std::string_view caption) override;
  std::string Tag() const override;
  void Tag(std::string_view tag) override;
  void Delete() override;
  void Execute() override;
  std::shared_ptr<CommandBar> Parent() override;

  IDispatch* object() const { return control_.get(); }

 private:
  DispatchObject control_;
};

class LateCommandBarControls final : public CommandBarControls {
 public:
  explicit LateCommandBarControls(DispatchObject controls) : controls_(std::move(controls)) {}
  int32_t Count() const override;
  std::shared_ptr<CommandBarControl> Item(int32_t index) override;
  std::shared_ptr<CommandBarControl> Add(int32_t type) override;

 private:
  DispatchObject controls_;
};

class LateCommandBar final : public CommandBar {
 public:
  explicit LateCommandBar(DispatchObject bar) : bar_(std::move(bar)) {}
  std::string Name() const override;
  std::shared_ptr<CommandBarControls> Controls() override;
  void Delete() override;

 private:
  DispatchObject bar_;
};

class LateCommandBars final : public CommandBars {
 public:
  explicit LateCommandBars(DispatchObject bars) : bars_(std::move(bars)) {}
  int32_t Count() const override;
  std::shared_ptr<CommandBar> Item(int32_t index) override;
  std::shared_ptr<CommandBar> Item(std::string_view name) override;
  std::shared_ptr<CommandBar> Add(std::string_view name) override;

 private:
  DispatchObject bars_;
};

// The event source of one menu control; each Connect advises its own sink.
class LateCommandBarEvents final : public CommandBarEvents {
 public:
  explicit LateCommandBarEvents(DispatchObject events);
  // The result must be kept for as long as clicks are wanted: an EventConnection disconnects in
  // its destructor, so a discarded one ends its subscription at once.
  EventConnection Connect(ClickHandler handler) override;

 private:
  using Subscriptions = std::vector<std::shared_ptr<com::EventSubscription>>;
  DispatchObject events_;
  // Held by shared_ptr so that a weak_ptr can watch the list, which is the form EventConnection
  // takes its source in. When the last owner goes, the list is freed and a connection watching it
  // reports that it is not connected.
  std::shared_ptr<Subscriptions> subscriptions_;
};

class LateEvents final : public Events {
 public:
  explicit LateEvents(DispatchObject events) : events_(std::move(events)) {}
  std::shared_ptr<ide::CommandBarEvents> CommandBarEvents(const std::shared_ptr<CommandBarControl>& control) override;

 private:
  DispatchObject events_;
};

}  // namespace kelmora::ide::late
