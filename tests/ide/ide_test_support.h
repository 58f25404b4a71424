#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/code_module.h"
#include "ide/designer.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace kelmora::ide::testing {

namespace fs = std::filesystem;

// Copies the sample project (tests/ide/fixtures/sample) into `dir`; returns its .vbp.
fs::path copySample(const kelmora::testing::TempDir& dir);

// Bytes and inode of every file under a folder: an atomic rewrite changes the inode.
struct FileState {
  std::string bytes;
  uintmax_t inode;
  bool operator==(const FileState&) const = default;
};
std::map<std::string, FileState> snapshot(const fs::path& folder);

// Every line of a code module.
std::vector<std::string> codeLines(CodeModule& module);

// Rewrites a module's code the way the add-ins write back: only the lines
// that change (ide::rewriteCode).
void rewriteModule(CodeModule& module, const std::vector<std::string>& lines);

// Rewrites it the way that loses members' attributes in the IDE: every line
// deleted, then the new ones inserted one by one.
void deleteAndInsert(CodeModule& module, const std::vector<std::string>& lines);

// ReplaceLine of every line with the text it has: each member stays, and
// the module is marked changed.
void replaceEveryLine(CodeModule& module);

// Component `name` of a project.
std::shared_ptr<VBComponent> component(VBProject& project, const std::string& name);

// The error number raised by `f`, or 0; `description` gets its message as a
// handler shows it (core::describe), `raised` the error itself.
template <class F>
int32_t errorNumber(F&& f, std::string* description = nullptr, std::optional<core::RuntimeError>* raised = nullptr);

template <class F>
int32_t errorNumber(F&& f, std::string* description, std::optional<core::RuntimeError>* raised) {
  try {
    f();
  } catch (const core::RuntimeError& e) {
    if (description) *description = core::describe(e);
    if (raised) *raised = e;
    return e.Number();
  }
  return 0;
}
}  // namespace kelmora::ide::testing
