#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/project_loader.h"
#include "ide/project_text.h"
#include "ide/vb_project.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"

namespace kelmora::ide {

class MemoryComponent;
class MemoryProject;

// What an IDE does when a pane of one of its projects is shown.
class PaneHost {
 public:
  virtual ~PaneHost() = default;
  virtual void showPane(std::shared_ptr<CodePane> pane) = 0;
};

class MemoryComponents final : public VBComponents {
 public:
  explicit MemoryComponents(MemoryProject& owner) : owner_(owner) {}
  int32_t Count() const override;
  std::shared_ptr<VBComponent> Item(int32_t index) override;
  std::shared_ptr<VBComponent> Item(std::string_view name) override;
  std::shared_ptr<VBComponent> Add(int32_t type) override;
  std::shared_ptr<VBProject> Parent() override;

 private:
  MemoryProject& owner_;
};

// A project held in memory, loaded from and saved to its files on disk.
// One thread at a time per project; separate projects share nothing.
class MemoryProject final : public VBProject, public std::enable_shared_from_this<MemoryProject> {
 public:
  static std::shared_ptr<MemoryProject> load(const std::filesystem::path& vbp);
  // A project without a project file holding one component file.
  static std::vector<MemberFile> listMemberFiles(const std::filesystem::path& vbp);
  static std::shared_ptr<MemoryProject> forComponentFile(const std::filesystem::path& file);
  // The same for the bytes of a component file named `file`, read from
  // elsewhere (standard input): `disk` stands for what the file held.
  static std::shared_ptr<MemoryProject> forComponentText(const std::filesystem::path& file, core::FileSnapshot disk);

  MemoryProject() = default;

  std::string Name() const override { return text_.name; }
  int32_t Type() const override { return text_.type; }
  std::string FileName() const override { return core::pathText(file_); }
  bool IsDirty() const override { return dirty_; }
  int32_t Protection() const override { return protection_; }
  std::shared_ptr<ide::VBComponents> VBComponents() override;
  void Save() override;

  // Locks the project for viewing, as a VBA project with a password is
  // until the user opens it: its components are no longer handed out.
  void lockForViewing() { protection_ = kProtectionLocked; }

  void markDirty() { dirty_ = true; }
  // Raises 380 unless `name` may name `component`.
  void checkName(const MemoryComponent& component, std::string_view name) const;
  void attachHost(std::weak_ptr<PaneHost> host) { host_ = std::move(host); }
  std::shared_ptr<PaneHost> host() const { return host_.lock(); }

  int32_t count() const { return static_cast<int32_t>(members_.size()); }
  std::shared_ptr<MemoryComponent> item(int32_t index) const;
  std::shared_ptr<MemoryComponent> item(std::string_view name) const;
  std::shared_ptr<MemoryComponent> addModule();

  template <class T>
  std::shared_ptr<T> share(T* part) {
    return std::shared_ptr<T>(shared_from_this(), part);
  }

 private:
  struct Member {
    std::shared_ptr<MemoryComponent> component;
    std::optional<size_t> entry;      // index into text_.members
    std::filesystem::path savedPath;  // the file the project file lists
    std::string savedName;            // the name the project file lists
  };

  void loadMembers();
  void updateProjectText();

  std::filesystem::path file_;
  std::filesystem::path folder_;
  ProjectText text_;
  core::FileSnapshot disk_;  // what the project file holds, as far as the model knows
  std::vector<Member> members_;
  MemoryComponents components_{*this};
  std::atomic<bool> dirty_{false};
  bool textEdited_ = false;  // text_ differs from what the project file was read or written as
  std::weak_ptr<PaneHost> host_;
  int32_t protection_ = kProtectionNone;
};

}  // namespace kelmora::ide
