#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formatter/engine/line_source.h"

namespace kelmora::engine {

// The lines of text held elsewhere, broken at CR LF, LF or a lone CR (a final
// break adds no line), found as the load asks for them: no list of the lines
// is built, so a module costs no memory per line here. The load reads the
// lines in order; another order is served by scanning again. The text must
// outlive every buffer loaded from it: the load keeps views into it.
class TextLineSource final : public LineSource {
 public:
  explicit TextLineSource(std::string_view text) : text_(text) {}
  int32_t CountOfLines() override;
  std::string_view Lines(int32_t line) override;
  bool viewsOutliveBuffer() const override { return true; }

 private:
  std::string_view text_;
  int32_t count_ = -1;
  bool loneCr_ = false;   // some line ends with a CR alone
  int32_t nextLine_ = 1;  // the line that starts at next_
  size_t next_ = 0;
};

}  // namespace kelmora::engine
