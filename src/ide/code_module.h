#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ide/ide_types.h"

namespace kelmora::ide {

// The code section of a component, as the code window shows it: no form
// description, no Attribute lines. Lines count from 1. Bad line numbers raise
// "subscript out of range" (9); every edit marks the component and its project
// dirty. Any object returned keeps its component alive.
class CodeModule {
 public:
  virtual ~CodeModule() = default;

  virtual std::shared_ptr<VBComponent> Parent() = 0;
  virtual std::string Name() const = 0;
  virtual int32_t CountOfLines() const = 0;
  // Lines start .. start + count - 1 joined by CR LF, without a final break.
  virtual std::string Lines(int32_t start, int32_t count) const = 0;
  // count 0 deletes nothing (start may then be CountOfLines + 1).
  virtual void DeleteLines(int32_t start, int32_t count) = 0;
  // Inserts before `line`; past the end it appends. Line breaks in `text`
  // (CR LF, LF or CR) insert several lines.
  virtual void InsertLines(int32_t line, std::string_view text) = 0;
  virtual void ReplaceLine(int32_t line, std::string_view text) = 0;
  virtual std::shared_ptr<ide::CodePane> CodePane() = 0;
};

// The code window of one module.
class CodePane {
 public:
  virtual ~CodePane() = default;

  virtual std::shared_ptr<ide::CodeModule> CodeModule() = 0;
  // Makes this pane the IDE's active code pane (when its project belongs to one).
  virtual void Show() = 0;
};

}  // namespace kelmora::ide
