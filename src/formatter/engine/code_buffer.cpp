/*
 * Stores lines as small records that point at their text, with the indentation kept as a number
 * until line() writes it out as spaces. append and replaceText copy the text into memory from
 * room(), while appendView keeps the caller's pointer. Blocks are neither moved nor freed before
 * clear() or an assignment, so the pointers in lines_ stay valid while blocks_ grows.
 */
#include "formatter/engine/code_buffer.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kelmora::engine {

namespace {

// Large enough that blocks are few, small enough that the last one wastes little.
constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

CodeBuffer::CodeBuffer(std::initializer_list<std::string_view> lines) {
  lines_.reserve(lines.size());
  for (const std::string_view text : lines) append(text);
}

CodeBuffer::CodeBuffer(const std::vector<std::string>& lines) {
  lines_.reserve(lines.size());
  for (const std::string& text : lines) append(text);
}

CodeBuffer::CodeBuffer(const CodeBuffer& other) { *this = other; }

CodeBuffer& CodeBuffer::operator=(const CodeBuffer& other) {
  // Without this test, clear() would drop the very lines about to be copied.
  if (this == &other) return *this;
  clear();
  lines_.reserve(other.lines_.size());
  for (const Line& line : other.lines_) {
    append({line.text, line.size});
    // append starts a line with indentation 0, so it is carried over separately.
    lines_.back().indent = line.indent;
  }
  return *this;
}

CodeBuffer::CodeBuffer(CodeBuffer&& other) noexcept { *this = std::move(other); }

CodeBuffer& CodeBuffer::operator=(CodeBuffer&& other) noexcept {
  if (this == &other) return *this;
  // Moving the vectors leaves the character blocks where they are, so the moved records still
  // point at their texts.
  lines_ = std::move(other.lines_);
  blocks_ = std::move(other.blocks_);
  // The open block now belongs to this buffer only.
  open_ = std::exchange(other.open_, nullptr);
  openFree_ = std::exchange(other.openFree_, 0);
  other.clear();
  return *this;
}

void CodeBuffer::clear() {
  std::vector<Line>().swap(lines_);
  std::vector<std::unique_ptr<char[]>>().swap(blocks_);
  open_ = nullptr;
  openFree_ = 0;
}

char* CodeBuffer::room(size_t size) {
  // A long line gets a block of its own, so the open block stays open for short ones.
  if (size > kBlockSize / 4) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    return blocks_.back().get();
  }
  // What was left of the old open block stays unused. In a fresh block a text of 100 bytes lands
  // at offset 0 and the next at offset 100.
  if (size > openFree_) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    open_ = blocks_.back().get();
    openFree_ = kBlockSize;
  }
  char* at = open_ + (kBlockSize - openFree_);
  openFree_ -= size;
  return at;
}

void CodeBuffer::append(std::string_view text) {
  if (text.empty()) return appendView({});
  char* copy = room(text.size());
  std::memcpy(copy, text.data(), text.size());
  appendView({copy, text.size()});
}

void CodeBuffer::appendView(std::string_view text) {
  // The size is stored in 32 bits, and a longer text would be cut by the cast.
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("a line of more than 4 GB");
  lines_.push_back({text.data(), static_cast<uint32_t>(text.size()), 0});
}

void CodeBuffer::replaceText(size_t i, std::string_view text) {
  const uint32_t indent = lines_[i].indent;
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("a line of more than 4 GB");
  char* copy = text.empty() ? nullptr : room(text.size());
  if (copy != nullptr) std::memcpy(copy, text.data(), text.size());
  // The old text keeps its bytes in its block until the buffer is cleared, so repeated
  // replacements add memory.
  lines_[i] = {copy, static_cast<uint32_t>(text.size()), indent};
}

std::string CodeBuffer::line(size_t i) const {
  std::string whole;
  whole.reserve(lines_[i].indent + lines_[i].size);
  whole.append(lines_[i].indent, ' ').append(text(i));
  return whole;
}

std::vector<std::string> CodeBuffer::lines() const {
  std::vector<std::string> all;
  all.reserve(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) all.push_back(line(i));
  return all;
}

size_t CodeBuffer::textBytes() const {
  size_t bytes = 0;
  // Widened first, so that the sum is not computed in 32 bits.
  for (const Line& line : lines_) bytes += size_t{line.indent} + line.size;
  return bytes;
}

}  // namespace kelmora::engine
