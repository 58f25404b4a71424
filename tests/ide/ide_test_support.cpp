/*
 * Helpers for the IDE tests: they copy the sample project, capture a folder's files for
 * comparison, and read or write back a module's code. The write-backs take the same module but
 * edit it differently, so tests can compare what each does to the rest of a component.
 */
#include "tests/ide/ide_test_support.h"

#include <cstdlib>
#include <stdexcept>

#include "ide/code_rewrite.h"
#include "tests/support/platform_files.h"

namespace kelmora::ide::testing {

fs::path copySample(const kelmora::testing::TempDir& dir) {
  const char* root = std::getenv("KELMORA_SOURCE_DIR");
  if (root == nullptr) throw std::runtime_error("KELMORA_SOURCE_DIR is not set");
  // The contents of the sample folder land directly in `dir`, which puts the project under App;
  // without the recursive option its subfolders would not be filled.
  fs::copy(fs::path(root) / "tests/ide/fixtures/sample", dir.path(), fs::copy_options::recursive);
  return dir / "App/Sample.vbp";
}

std::map<std::string, FileState> snapshot(const fs::path& folder) {
  std::map<std::string, FileState> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Keys are relative and use forward slashes, so snapshots of different folders can be
    // compared.
    files[fs::relative(entry.path(), folder).generic_string()] = {kelmora::testing::slurp(entry.path()),
                                                                  kelmora::testing::fileIdentity(entry.path())};
  }
  return files;
}

std::vector<std::string> codeLines(CodeModule& module) {
  std::vector<std::string> lines;
  for (int32_t i = 1; i <= module.CountOfLines(); ++i) lines.push_back(module.Lines(i, 1));
  return lines;
}

void rewriteModule(CodeModule& module, const std::vector<std::string>& lines) { rewriteCode(module, lines); }

void deleteAndInsert(CodeModule& module, const std::vector<std::string>& lines) {
  // For an empty module this is DeleteLines(1, 0), which CodeModule accepts. Each insertion then
  // goes just past the last line, keeping the order.
  module.DeleteLines(1, module.CountOfLines());
  for (size_t i = 0; i < lines.size(); ++i) module.InsertLines(static_cast<int32_t>(i + 1), lines[i]);
}

void replaceEveryLine(CodeModule& module) {
  // Each replacement is a single line, so the count stays the same and the loop meets each line
  // once.
  for (int32_t i = 1; i <= module.CountOfLines(); ++i) module.ReplaceLine(i, module.Lines(i, 1));
}

std::shared_ptr<VBComponent> component(VBProject& project, const std::string& name) {
  return project.VBComponents()->Item(name);
}

}  // namespace kelmora::ide::testing
