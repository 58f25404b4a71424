#include "apps/kelmora/output_text.h"

namespace kelmora::cli {

OutputText::OutputText(std::string& text, std::ostream& stream) : text_(text), stream_(&stream) {
  text_.clear();
  text_.reserve(kBlock + kBlock / 8);
}

void OutputText::passOn() {
  // A failed write leaves the stream failed; the command checks it at its flush.
  stream_->write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

void OutputText::flush() {
  if (stream_ != nullptr && !text_.empty()) passOn();
}

}  // namespace kelmora::cli
