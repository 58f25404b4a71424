#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ide/ide_types.h"

namespace kelmora::ide {

// The components of a project in file order, counting from 1.
class VBComponents {
 public:
  virtual ~VBComponents() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<VBComponent> Item(int32_t index) = 0;          // 9 when out of range
  virtual std::shared_ptr<VBComponent> Item(std::string_view name) = 0;  // any case; 9 if none
  // Type 1 adds a standard module named Module1, Module2, ... (the first free
  // name); other types raise 5.
  virtual std::shared_ptr<VBComponent> Add(int32_t type) = 0;
  virtual std::shared_ptr<VBProject> Parent() = 0;
};

class VBProject {
 public:
  virtual ~VBProject() = default;

  virtual std::string Name() const = 0;
  virtual int32_t Type() const = 0;          // kProjectExe ... kProjectControl
  virtual std::string FileName() const = 0;  // full path; empty without a project file
  virtual bool IsDirty() const = 0;
  // kProtectionLocked for a VBA project locked for viewing: its components
  // cannot be read (VBComponents raises). The VB6 IDE locks no project.
  virtual int32_t Protection() const = 0;
  virtual std::shared_ptr<ide::VBComponents> VBComponents() = 0;
  // Writes every changed component, then the project file (each atomically;
  // files whose bytes did not change are not rewritten). A component that has
  // never been saved raises 52 before anything is written.
  virtual void Save() = 0;
};

}  // namespace kelmora::ide
