#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/engine/line_source.h"

namespace kelmora::engine {

// The lines of a code module as the IDE's object model gives them:
// CountOfLines(), and Lines(start, count) joined by CR LF (a module line holds
// no line break). Lines are read a chunk at a time and given out as views
// into the chunk, so a long module costs neither a call per line nor one
// huge text. `CodeModule` is the IDE's code module; only those two members
// of it are used here, so the engine stays free of the IDE.
template <class CodeModule>
class CodeModuleLineSource : public LineSource {
 public:
  explicit CodeModuleLineSource(const CodeModule& module) : module_(module) {}
  int32_t CountOfLines() override { return module_.CountOfLines(); }
  std::string_view Lines(int32_t line) override {
    if (line != next_ || line >= end_) {
      const int32_t count = std::max(1, std::min(kChunkLines, module_.CountOfLines() - line + 1));
      chunk_ = module_.Lines(line, count);
      next_ = line;
      end_ = line + count;
      at_ = 0;
    }
    const std::string_view chunk = chunk_;
    const size_t cr = std::min(chunk.find('\r', at_), chunk.size());
    const std::string_view text = chunk.substr(at_, cr - at_);
    at_ = std::min(chunk.substr(cr).starts_with(kLineEnd) ? cr + kLineEnd.size() : cr + 1, chunk.size());
    ++next_;
    return text;
  }

 private:
  static constexpr int32_t kChunkLines = 512;
  static constexpr std::string_view kLineEnd = "\r\n";
  const CodeModule& module_;
  int32_t next_ = 0;  // module line that starts at chunk_[at_]
  int32_t end_ = 0;   // module line after the chunk
  size_t at_ = 0;
  std::string chunk_;
};

}  // namespace kelmora::engine
