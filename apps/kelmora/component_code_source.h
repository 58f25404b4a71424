#pragma once

#include <cstdint>
#include <string_view>

#include "formatter/engine/line_source.h"
#include "formatter/engine/text_line_source.h"

namespace kelmora::cli {

// The code section of a component file's bytes as the load reads it (in
// order, each line once), noting whether it holds a member attribute line,
// which the code module would hide. The bytes must outlive every buffer
// loaded from them.
class ComponentCodeSource final : public engine::LineSource {
 public:
  explicit ComponentCodeSource(std::string_view code) : lines_(code) {}
  int32_t CountOfLines() override { return lines_.CountOfLines(); }
  std::string_view Lines(int32_t line) override;
  bool viewsOutliveBuffer() const override { return true; }

  bool hidesAttributes() const { return hides_; }

 private:
  engine::TextLineSource lines_;
  std::string_view previous_;  // the line read last
  bool hides_ = false;
};

}  // namespace kelmora::cli
