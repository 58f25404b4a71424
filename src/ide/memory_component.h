#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/code_module.h"
#include "ide/component_text.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"

namespace kelmora::ide {

class MemoryComponent;
class MemoryProject;

// Holds no lines itself: it reads and edits the component's own text, so a change is seen at once
// by later saves and by other holders of the module.
class MemoryCodeModule final : public CodeModule {
 public:
  explicit MemoryCodeModule(MemoryComponent& owner) : owner_(owner) {}
  std::shared_ptr<VBComponent> Parent() override;
  std::string Name() const override;
  int32_t CountOfLines() const override;
  std::string Lines(int32_t start, int32_t count) const override;
  void DeleteLines(int32_t start, int32_t count) override;
  void InsertLines(int32_t line, std::string_view text) override;
  void ReplaceLine(int32_t line, std::string_view text) override;
  std::shared_ptr<ide::CodePane> CodePane() override;

 private:
  std::vector<std::string>& code();
  const std::vector<std::string>& code() const;
  MemoryComponent& owner_;
};

class MemoryCodePane final : public CodePane {
 public:
  explicit MemoryCodePane(MemoryComponent& owner) : owner_(owner) {}
  std::shared_ptr<ide::CodeModule> CodeModule() override;
  void Show() override;

 private:
  MemoryComponent& owner_;
};

// A property, or a member of a BeginProperty block: its name is the block's,
// a dot and its own, made when asked for.
class MemoryProperty final : public Property {
 public:
  MemoryProperty(const MemoryProperty* block, std::string name, std::string value)
      : block_(block), name_(std::move(name)), value_(std::move(value)) {}
  std::string Name() const override;
  std::string Value() const override { return value_; }
  // Name() == name, ignoring case, without making the name.
  bool isNamed(std::string_view name) const;

 private:
  const MemoryProperty* block_;  // in the same collection, or null
  std::string name_;
  std::string value_;
};

class MemoryProperties final : public Properties {
 public:
  MemoryProperties(MemoryComponent& owner, std::vector<PropertyData> items);
  // The items point at their blocks: moved whole, never copied.
  MemoryProperties(const MemoryProperties&) = delete;
  MemoryProperties(MemoryProperties&&) = default;
  int32_t Count() const override;
  std::shared_ptr<Property> Item(int32_t index) override;
  std::shared_ptr<Property> Item(std::string_view name) override;

 private:
  MemoryComponent& owner_;
  std::vector<MemoryProperty> items_;  // never resized after construction
};

class MemoryControl final : public VBControl {
 public:
  MemoryControl(MemoryComponent& owner, ControlData data);
  std::string ClassName() const override { return className_; }
  std::string ProgId() const override { return progId_; }
  std::shared_ptr<ide::Properties> Properties() override;

 private:
  MemoryComponent& owner_;
  std::string className_;
  std::string progId_;
  MemoryProperties properties_;
};

class MemoryControls final : public VBControls {
 public:
  MemoryControls(MemoryComponent& owner, std::vector<ControlData> controls);
  int32_t Count() const override;
  std::shared_ptr<VBControl> Item(int32_t index) override;

 private:
  MemoryComponent& owner_;
  std::vector<MemoryControl> items_;  // never resized after construction
};

// Exists just for component types that have a designer, and shows the controls as they were when
// the component was built.
class MemoryDesigner final : public Designer {
 public:
  MemoryDesigner(MemoryComponent& owner, std::vector<ControlData> controls)
      : owner_(owner), controls_(owner, std::move(controls)) {}
  std::shared_ptr<ide::VBControls> VBControls() override;

 private:
  MemoryComponent& owner_;
  MemoryControls controls_;
};

class MemoryWindow final : public Window {
 public:
  explicit MemoryWindow(MemoryComponent& owner) : owner_(owner) {}
  std::string Caption() const override;
  bool Visible() const override { return visible_; }
  void SetFocus() override { visible_ = true; }
  void Close() override { visible_ = false; }
  int32_t hWnd() const override { return 0; }

 private:
  MemoryComponent& owner_;
  bool visible_ = false;
};

// A component of an in-memory project. The objects it hands out (code
// module, pane, designer, controls, window) share its lifetime.
class MemoryComponent final : public VBComponent, public std::enable_shared_from_this<MemoryComponent> {
 public:
  // A component with code; `file` and `disk` are empty for a new one.
  MemoryComponent(std::weak_ptr<MemoryProject> project, int32_t type, std::string name, ComponentText text,
                  std::filesystem::path file, core::FileSnapshot disk);
  // A related document or resource file: listed, never read or written.
  MemoryComponent(std::weak_ptr<MemoryProject> project, int32_t type, std::string name, std::filesystem::path file);

  std::string Name() const override { return name_; }
  void Name(std::string_view name) override;
  int32_t Type() const override { return type_; }
  bool IsDirty() const override { return dirty_; }
  std::string FileName() const override { return core::pathText(file_); }
  std::shared_ptr<ide::CodeModule> CodeModule() override;
  std::shared_ptr<ide::Designer> Designer() override;
  std::shared_ptr<Window> DesignerWindow() override;
  void Activate() override;
  void SaveAs(const std::filesystem::path& path) override;
  void Save() override;
  void Export(const std::filesystem::path& path) override;
  std::shared_ptr<ide::VBComponents> Collection() override;

  const std::filesystem::path& file() const { return file_; }
  bool hasCode() const { return hasCode_; }
  std::shared_ptr<MemoryProject> project() const { return project_.lock(); }
  // Changes made through this reference do not set the dirty flag; the caller has to call touch()
  // afterwards, as the code module does.
  ComponentText& text() { return text_; }
  const ComponentText& text() const { return text_; }
  std::shared_ptr<ide::CodePane> pane() { return share<ide::CodePane>(&codePane_); }
  // Marks this component and its project changed.
  void touch();

  // The result points at the part but shares ownership of the component, so a code module someone
  // still holds keeps working after the project is gone. The part must live inside this component.
  // The component must already be owned by a shared_ptr, so this cannot be called from its
  // constructor.
  template <class T>
  std::shared_ptr<T> share(T* part) {
    return std::shared_ptr<T>(shared_from_this(), part);
  }

 private:
  std::weak_ptr<MemoryProject> project_;
  int32_t type_;
  std::string name_;
  bool hasCode_;
  ComponentText text_;
  std::filesystem::path file_;
  core::FileSnapshot disk_;  // what its file holds, as far as the model knows
  // Atomic, so one thread may read the flag while another sets it; the other fields have no such
  // guarantee.
  std::atomic<bool> dirty_{false};
  MemoryCodeModule codeModule_{*this};
  MemoryCodePane codePane_{*this};
  // Null for types without a designer and for related documents, which is what Designer,
  // DesignerWindow and Activate test.
  std::unique_ptr<MemoryDesigner> designer_;
  MemoryWindow window_{*this};
};

}  // namespace kelmora::ide
