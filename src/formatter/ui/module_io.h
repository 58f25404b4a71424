#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/engine/line_source.h"

namespace kelmora::ide {
class CodeModule;
}

// How the formatter reads, backs up and rewrites a code module of the IDE.
namespace kelmora::formatter {

// The lines of an IDE code module for the format run's load. Lines are read
// from the module a chunk at a time and given out as views into the chunk,
// so a long module costs neither a copy per line nor one huge text.
class ModuleLineSource : public engine::LineSource {
 public:
  explicit ModuleLineSource(ide::CodeModule& module) : module_(module) {}
  int32_t CountOfLines() override;
  std::string_view Lines(int32_t line) override;

 private:
  ide::CodeModule& module_;
  static constexpr int32_t kChunkLines = 512;
  int32_t next_ = 0;  // module line that starts at chunk_[at_]
  int32_t end_ = 0;   // module line after the chunk
  size_t at_ = 0;
  std::string chunk_;
};

// The backup file's extension for a component type; empty for other types.
std::string_view backupExtension(int32_t componentType);

// The module's text as the backup holds it: every line followed by CR LF.
std::string backupText(const ide::CodeModule& module);

// Writes the backup of `module` to `path` atomically, then reads it back and
// compares it with the module's text. Raises core::RuntimeError when either fails.
void writeBackup(const std::filesystem::path& path, const ide::CodeModule& module);

// Replaces the module's lines by `lines` (delete all, insert one by one),
// calling `beforeLine` with each 0-based index before its insertion. When
// anything fails on the way, the module's previous text is put back and the
// failure raised again, so the module never stays half-written.
void replaceModuleLines(ide::CodeModule& module, const std::vector<std::string>& lines,
                        const std::function<void(int32_t)>& beforeLine);

}  // namespace kelmora::formatter
