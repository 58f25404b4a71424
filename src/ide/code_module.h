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
//
// As in the IDE, a member's hidden attributes (a default member, an
// enumerator, its description) belong to the member, not to its lines:
// deleting the line that declares it drops them, ReplaceLine with a line that
// declares the same member keeps them, and an inserted declaration is a new
// member without any. Code that rewrites a module therefore changes only the
// lines that change (see code_rewrite.h).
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
