#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ide/ide_types.h"

namespace kelmora::ide {

// A window of the IDE: a designer's, or the IDE's main window.
class Window {
 public:
  virtual ~Window() = default;
  virtual std::string Caption() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetFocus() = 0;  // shows the window
  virtual void Close() = 0;     // hides it
  // The system's handle of the window (a Long, as VB gives it); 0 where the
  // IDE has no native window for it.
  virtual int32_t hWnd() const = 0;
};

// One member of a project: a module, class, designer or related document.
class VBComponent {
 public:
  virtual ~VBComponent() = default;

  virtual std::string Name() const = 0;
  // Raises 380 unless the name is a valid identifier of at most 40
  // characters, no reserved word, and unique in the project (any case).
  virtual void Name(std::string_view name) = 0;
  virtual int32_t Type() const = 0;
  virtual bool IsDirty() const = 0;
  // Full path of the component's file; empty until it is saved.
  virtual std::string FileName() const = 0;

  // Raises 91 for components without code (related documents, resource files).
  virtual std::shared_ptr<ide::CodeModule> CodeModule() = 0;
  // For components without a designer (modules, classes, ...) the VB6 IDE
  // raises 91 and the VBA editor gives Nothing (nullptr).
  virtual std::shared_ptr<ide::Designer> Designer() = 0;
  virtual std::shared_ptr<Window> DesignerWindow() = 0;
  // Opens the designer window, or for code-only components shows the code
  // pane as the active one.
  virtual void Activate() = 0;

  // Writes the component to `path` atomically; it is then saved there.
  virtual void SaveAs(const std::filesystem::path& path) = 0;
  // Writes the component to its own file if its text changed.
  virtual void Save() = 0;
  // Writes a copy of the component's file to `path` atomically; the
  // component stays where it is (the VBA editor's way out of a document).
  virtual void Export(const std::filesystem::path& path) = 0;

  virtual std::shared_ptr<ide::VBComponents> Collection() = 0;
};

}  // namespace kelmora::ide
