#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelmora::engine {

// The lines of a code module as the load reads them: a count and one line at
// a time, numbered from 1. The formatter window feeds it from the IDE's code
// module; the command line from the bytes of a file. Either may raise
// core::RuntimeError.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual int32_t CountOfLines() = 0;
  // The text of line `line` without its line break; valid until the next call.
  virtual std::string_view Lines(int32_t line) = 0;
};

// Lines held as views into text that outlives the source.
class ViewLineSource : public LineSource {
 public:
  explicit ViewLineSource(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
  int32_t CountOfLines() override;
  std::string_view Lines(int32_t line) override;

 private:
  std::vector<std::string_view> lines_;
};

// Splits text at CR LF, LF or CR. A final line break does not add a line, so
// empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace kelmora::engine
