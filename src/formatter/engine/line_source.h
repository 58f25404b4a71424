#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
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
  // Whether the texts Lines gives stay valid for as long as a buffer loaded
  // from them is used: the load then keeps them instead of copies.
  virtual bool viewsOutliveBuffer() const { return false; }
};

// Lines held as views into text that outlives the source; with `outliveBuffer`
// that text also outlives every buffer loaded from it.
class ViewLineSource : public LineSource {
 public:
  explicit ViewLineSource(std::vector<std::string_view> lines, bool outliveBuffer = false)
      : lines_(std::move(lines)), outliveBuffer_(outliveBuffer) {}
  int32_t CountOfLines() override;
  std::string_view Lines(int32_t line) override;
  bool viewsOutliveBuffer() const override { return outliveBuffer_; }

 private:
  std::vector<std::string_view> lines_;
  bool outliveBuffer_;
};

// Splits text at CR LF, LF or CR. A final line break does not add a line, so
// empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace kelmora::engine
