#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/code_module_line_source.h"
#include "ide/code_module.h"

// How the formatter reads, backs up and rewrites a code module of the IDE.
namespace kelmora::formatter {

// A fingerprint of a module's code, line by line, so that the write-back can
// tell that the module still holds what the run read.
class CodeFingerprint {
 public:
  void add(std::string_view line);
  uint64_t value() const { return value_; }
  bool operator==(const CodeFingerprint&) const = default;

 private:
  uint64_t value_ = 1469598103934665603ull;  // FNV-1a's offset basis
};

// The lines of an IDE code module for the format run's load, with the
// fingerprint of every line given out.
class ModuleLineSource final : public engine::CodeModuleLineSource<ide::CodeModule> {
 public:
  using CodeModuleLineSource::CodeModuleLineSource;
  std::string_view Lines(int32_t line) override;
  // Of every line given out so far, in order.
  const CodeFingerprint& fingerprint() const { return fingerprint_; }

 private:
  CodeFingerprint fingerprint_;
};

// What a format run read of its module: the 1-based module line of each
// buffer line, and the fingerprint of all its lines.
struct ReadModule {
  std::vector<int32_t> origins;
  CodeFingerprint fingerprint;
};

// The backup file's extension for a component type; empty for other types.
std::string_view backupExtension(int32_t componentType);

// The module's text as the backup holds it: every line followed by CR LF.
std::string backupText(const ide::CodeModule& module);

// Writes the backup of `module` to `path` atomically, then reads it back and
// compares it with the module's text. Raises core::RuntimeError when either fails.
void writeBackup(const std::filesystem::path& path, const ide::CodeModule& module);

// Replaces the module's code by `lines`, the buffer of a run that read
// `read`: only the lines that changed are rewritten and only the lines the
// run left out are deleted (ide::rewriteCode), so every member keeps its
// hidden attributes. Calls `beforeLine` with each 0-based index. A module
// that no longer holds what the run read is left alone (error 5); when
// anything fails on the way, the module's previous text is put back and the
// failure raised again, so the module never stays half-written.
void replaceModuleLines(ide::CodeModule& module, const std::vector<std::string>& lines, const ReadModule& read,
                        const std::function<void(size_t)>& beforeLine);

}  // namespace kelmora::formatter
