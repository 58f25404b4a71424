/*
 * Implements a component held in memory: its code lines, hidden attributes, designer controls and
 * the file behind it. Line edits go through the code module, which changes the text, tells the
 * hidden attributes about the shift and marks the component and its project changed. Save turns
 * the text back into bytes and writes them when they differ from the last known file content. The
 * parts live inside the component and are handed out as pointers that share its ownership, so a
 * held part keeps the whole component alive.
 */
#include "ide/memory_component.h"

#include <algorithm>

#include "ide/component_kinds.h"
#include "ide/ide_errors.h"
#include "ide/line_text.h"
#include "ide/memory_project.h"
#include "ide/vb_name.h"
#include "platform/core/ascii.h"
#include "platform/core/file_io.h"

namespace kelmora::ide {

namespace fs = std::filesystem;

namespace {

void checkIndex(std::string_view what, int64_t index, int64_t count) {
  if (index < 1 || index > count) raiseBadIndex(what, index);
}

}  // namespace

// ---- code module ----

std::vector<std::string>& MemoryCodeModule::code() { return owner_.text().code; }
const std::vector<std::string>& MemoryCodeModule::code() const { return owner_.text().code; }

std::shared_ptr<VBComponent> MemoryCodeModule::Parent() { return owner_.shared_from_this(); }

std::string MemoryCodeModule::Name() const { return owner_.Name(); }

int32_t MemoryCodeModule::CountOfLines() const { return static_cast<int32_t>(code().size()); }

std::string MemoryCodeModule::Lines(int32_t start, int32_t count) const {
  const int64_t n = static_cast<int64_t>(code().size());
  if (count < 0 || start < 1 || int64_t{start} + count - 1 > n || (count == 0 && start > n + 1))
    raiseBadIndex("the lines of " + owner_.Name(), start);
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    // The break goes between lines, so the text does not end with one.
    if (i > 0) text += "\r\n";
    text += code()[static_cast<size_t>(start - 1 + i)];
  }
  return text;
}

void MemoryCodeModule::DeleteLines(int32_t start, int32_t count) {
  const int64_t n = static_cast<int64_t>(code().size());
  if (count < 0 || start < 1 || int64_t{start} + count - 1 > n || (count == 0 && start > n + 1))
    raiseBadIndex("the lines of " + owner_.Name(), start);
  // Deleting nothing must not mark the component changed.
  if (count == 0) return;
  auto first = code().begin() + (start - 1);
  code().erase(first, first + count);
  owner_.text().attributes.linesDeleted(static_cast<size_t>(start - 1), static_cast<size_t>(count));
  owner_.touch();
}

void MemoryCodeModule::InsertLines(int32_t line, std::string_view text) {
  if (line < 1) raiseBadIndex("the lines of " + owner_.Name(), line);
  std::vector<std::string> lines = splitText(text);
  const size_t at = std::min(static_cast<size_t>(line - 1), code().size());
  code().insert(code().begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  // The strings were moved out above, but the vector keeps its size, so the count is still right.
  owner_.text().attributes.linesInserted(at, lines.size());
  owner_.touch();
}

void MemoryCodeModule::ReplaceLine(int32_t line, std::string_view text) {
  checkIndex("the lines of " + owner_.Name(), line, static_cast<int64_t>(code().size()));
  std::vector<std::string> lines = splitText(text);
  const auto at = code().begin() + (line - 1);
  // Must run before the next statement moves the first line away, because the attributes compare
  // its declaration with the member they belong to. Taking front() needs splitText to return at
  // least one line.
  owner_.text().attributes.lineReplaced(static_cast<size_t>(line - 1), lines.front(), lines.size() - 1);
  *at = std::move(lines.front());
  code().insert(at + 1, std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
  owner_.touch();
}

std::shared_ptr<CodePane> MemoryCodeModule::CodePane() { return owner_.pane(); }

// ---- code pane ----

std::shared_ptr<CodeModule> MemoryCodePane::CodeModule() { return owner_.CodeModule(); }

void MemoryCodePane::Show() {
  const std::shared_ptr<MemoryProject> project = owner_.project();
  // A component that outlived its project, or a project without a host, has nowhere to show the
  // pane, and the call does nothing.
  if (!project) return;
  if (const std::shared_ptr<PaneHost> host = project->host()) host->showPane(owner_.share(this));
}

// ---- designer ----

std::string MemoryProperty::Name() const {
  // Adds up the full length first and then fills the name from its end, since a property knows its
  // block but a block not its members. For "Name" in block "Font" the size is 9: "Name" goes to
  // position 5, the dot stays at 4 and "Font" goes to 0.
  size_t size = name_.size();
  for (const MemoryProperty* b = block_; b != nullptr; b = b->block_) size += b->name_.size() + 1;
  std::string name(size, '.');
  for (const MemoryProperty* p = this; p != nullptr; p = p->block_) {
    size -= p->name_.size();
    name.replace(size, p->name_.size(), p->name_);
    if (size > 0) --size;  // the dot before it
  }
  return name;
}

// Compares from the end, block by block. "font.name" loses "name", then the dot, then "font", and
// matches when nothing is left; plain "Name" fails for the same property because no dot remains.
bool MemoryProperty::isNamed(std::string_view name) const {
  for (const MemoryProperty* p = this;; p = p->block_) {
    if (name.size() < p->name_.size() || !core::equalsNoCase(name.substr(name.size() - p->name_.size()), p->name_))
      return false;
    name.remove_suffix(p->name_.size());
    if (p->block_ == nullptr) return name.empty();
    if (!name.ends_with('.')) return false;
    name.remove_suffix(1);
  }
}

MemoryProperties::MemoryProperties(MemoryComponent& owner, std::vector<PropertyData> items) : owner_(owner) {
  // The items keep pointers to each other, so the vector must not reallocate while it is being
  // filled.
  items_.reserve(items.size());
  for (PropertyData& p : items) {
    // A negative index means no block. Otherwise the block must stand earlier in the list than its
    // members, as it is looked up among the items already built.
    const MemoryProperty* block = p.block < 0 ? nullptr : &items_[static_cast<size_t>(p.block)];
    items_.emplace_back(block, std::move(p.name), std::move(p.value));
  }
}

int32_t MemoryProperties::Count() const { return static_cast<int32_t>(items_.size()); }

std::shared_ptr<Property> MemoryProperties::Item(int32_t index) {
  checkIndex("Properties", index, Count());
  return owner_.share<Property>(&items_[static_cast<size_t>(index - 1)]);
}

std::shared_ptr<Property> MemoryProperties::Item(std::string_view name) {
  for (MemoryProperty& p : items_)
    if (p.isNamed(name)) return owner_.share<Property>(&p);
  raiseNotFound("Properties", name);
}

MemoryControl::MemoryControl(MemoryComponent& owner, ControlData data)
    : owner_(owner),
      className_(std::move(data.className)),
      progId_(std::move(data.progId)),
      properties_(owner, std::move(data.properties)) {}

// The type needs its namespace here, because inside the class the plain name means this method.
std::shared_ptr<Properties> MemoryControl::Properties() { return owner_.share<ide::Properties>(&properties_); }

MemoryControls::MemoryControls(MemoryComponent& owner, std::vector<ControlData> controls) : owner_(owner) {
  items_.reserve(controls.size());
  for (ControlData& c : controls) items_.emplace_back(owner, std::move(c));
}

int32_t MemoryControls::Count() const { return static_cast<int32_t>(items_.size()); }

std::shared_ptr<VBControl> MemoryControls::Item(int32_t index) {
  checkIndex("VBControls", index, Count());
  return owner_.share<VBControl>(&items_[static_cast<size_t>(index - 1)]);
}

std::shared_ptr<VBControls> MemoryDesigner::VBControls() { return owner_.share<ide::VBControls>(&controls_); }

// Read from the component on request, so the caption follows a rename.
std::string MemoryWindow::Caption() const { return owner_.Name(); }

// ---- component ----

MemoryComponent::MemoryComponent(std::weak_ptr<MemoryProject> project, int32_t type, std::string name,
                                 ComponentText text, fs::path file, core::FileSnapshot disk)
    : project_(std::move(project)),
      type_(type),
      name_(std::move(name)),
      hasCode_(true),
      text_(std::move(text)),
      file_(std::move(file)),
      disk_(std::move(disk)) {
  // Depends on type_, which must therefore be final, with the form type refined, when the
  // component is made.
  if (hasDesigner(type_)) designer_ = std::make_unique<MemoryDesigner>(*this, std::move(text_.description.controls));
  text_.description.controls.clear();
}

// With hasCode_ false, requests for code, a rename, SaveAs and Export raise an error, while Save
// returns without doing anything.
MemoryComponent::MemoryComponent(std::weak_ptr<MemoryProject> project, int32_t type, std::string name, fs::path file)
    : project_(std::move(project)), type_(type), name_(std::move(name)), hasCode_(false), file_(std::move(file)) {}

void MemoryComponent::touch() {
  dirty_ = true;
  if (const std::shared_ptr<MemoryProject> p = project()) p->markDirty();
}

void MemoryComponent::Name(std::string_view name) {
  if (!hasCode_) raiseInvalidCall("a related document is named by its file");
  // The project also looks for clashes with its own name and its other components; without a
  // project just the rules for a name apply.
  if (const std::shared_ptr<MemoryProject> p = project()) p->checkName(*this, name);
  else if (const std::string why = whyInvalidName(name); !why.empty())
    throw core::RuntimeError(core::err::kInvalidPropertyValue, "Invalid property value: " + why);
  // Compared exactly, so a change of case alone still counts as a rename.
  if (name == name_) return;
  renameComponentText(text_, name);
  name_ = std::string(name);
  touch();
}

std::shared_ptr<CodeModule> MemoryComponent::CodeModule() {
  if (!hasCode_) raiseNoObject(name_ + " has no code module");
  return share<ide::CodeModule>(&codeModule_);
}

std::shared_ptr<Designer> MemoryComponent::Designer() {
  if (!designer_) raiseNoObject(name_ + " has no designer");
  return share<ide::Designer>(designer_.get());
}

std::shared_ptr<Window> MemoryComponent::DesignerWindow() {
  if (!designer_) raiseNoObject(name_ + " has no designer window");
  return share<Window>(&window_);
}

void MemoryComponent::Activate() {
  // A component with a designer shows that rather than its code; a related document has neither
  // and nothing happens.
  if (designer_) window_.SetFocus();
  else if (hasCode_) codePane_.Show();
}

void MemoryComponent::SaveAs(const fs::path& path) {
  if (!hasCode_) raiseInvalidCall("a related document is not saved by the project");
  const std::string bytes = serializeComponentText(text_);
  // The fields change after the write, so a failed write leaves the component with its old file
  // and still marked changed.
  const core::FileIdentity written = core::writeFileAtomically(path, bytes);
  const fs::path target = fs::absolute(path).lexically_normal();
  const bool moved = target != file_;
  file_ = target;
  disk_ = {bytes, written};
  dirty_ = false;
  if (moved)
    if (const std::shared_ptr<MemoryProject> p = project()) p->markDirty();
}

void MemoryComponent::Save() {
  if (!hasCode_ || !dirty_) return;
  if (file_.empty())
    throw core::RuntimeError(core::err::kBadFileName,
                             "Bad file name: " + name_ + " has never been saved; save it with SaveAs");
  std::string bytes = serializeComponentText(text_);
  // Edits that were undone by hand give the same bytes, and the file is then left alone.
  if (bytes != disk_.bytes) {
    // What another program wrote since the load is not overwritten.
    const core::FileIdentity written = core::writeFileAtomically(file_, bytes, disk_);
    // The new content becomes the base that the next Save compares with.
    disk_ = {std::move(bytes), written};
  }
  dirty_ = false;
}

void MemoryComponent::Export(const fs::path& path) {
  if (!hasCode_) raiseInvalidCall("a related document is not exported");
  // Leaves file_, disk_ and dirty_ as they are: the component stays tied to its own file and keeps
  // its unsaved changes.
  core::writeFileAtomically(path, serializeComponentText(text_));
}

std::shared_ptr<VBComponents> MemoryComponent::Collection() {
  const std::shared_ptr<MemoryProject> p = project();
  if (!p) raiseNoObject(name_ + " belongs to no project any more");
  return p->VBComponents();
}

}  // namespace kelmora::ide
