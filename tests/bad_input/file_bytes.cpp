/*
 * Writes and checks test files described as repeated pieces, with memory bounded by a block or a
 * unit rather than by the file. placeBytes writes small content directly and sends large content
 * through a cached copy, while fileHolds compares a file with the same description after a run.
 * Both take Bytes::size() first, since it decides which path they follow.
 */
#include "tests/bad_input/file_bytes.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace kelmora::testing {

namespace fs = std::filesystem;

namespace {

// A unit is repeated in blocks of about this size, for few large writes.
constexpr size_t kBlockBytes = size_t{1} << 20;
// Content of this size or more is generated once and then copied.
constexpr size_t kCachedFrom = size_t{32} << 20;
// Content up to this size is shown whole when it differs.
constexpr size_t kShownUpTo = 4096;

// Builds one block of whole units per piece and writes it as often as needed. The 7-byte "x =
// 1\r\n" fits 149,796 times into a block, so 65,533 of them go out in a single write of 458,731
// bytes.
void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Piece& piece : bytes.pieces) {
    // An empty unit adds nothing and would divide by zero below.
    if (piece.unit.empty()) continue;
    // At least 1, because a unit longer than a block would give 0 and the loop below would never
    // end.
    const size_t perBlock = std::max<size_t>(1, kBlockBytes / piece.unit.size());
    std::string block;
    for (size_t i = 0; i < std::min(perBlock, piece.times); ++i) block += piece.unit;
    for (size_t left = piece.times; left > 0;) {
      // The last write may take only the front of the block, still in whole units.
      const size_t n = std::min(left, perBlock);
      out.write(block.data(), static_cast<std::streamsize>(n * piece.unit.size()));
      left -= n;
    }
  }
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

fs::path cachedFile(const Bytes& bytes, const fs::path& cacheFolder) {
  size_t fingerprint = bytes.size();
  // Multiplying at each step makes the order of the pieces count; overflow just wraps, as size_t
  // is unsigned.
  for (const Piece& piece : bytes.pieces)
    fingerprint = fingerprint * 31 + std::hash<std::string>{}(piece.unit) * 7 + piece.times;
  const std::string name = "generated-" + std::to_string(fingerprint);
  const fs::path file = cacheFolder / name;
  std::error_code ec;
  // With ec a missing file is no exception, only a reason to generate it.
  if (fs::file_size(file, ec) == bytes.size() && !ec) return file;
  fs::create_directories(cacheFolder);
  // Parallel test processes each write their own partial file.
  const fs::path partial = cacheFolder / (name + "." + std::to_string(std::random_device{}()));
  writeBytes(partial, bytes);
  // The partial file lies in the same folder, so the rename needs no copy across file systems.
  fs::rename(partial, file, ec);
  if (!ec) return file;
  // On Windows the rename fails while another test process has the same file
  // open; that process made it, with the same bytes.
  fs::remove(partial);
  if (fs::file_size(file, ec) == bytes.size() && !ec) return file;
  throw fs::filesystem_error("cannot cache fixture", partial, file, ec);
}

std::string whole(const Bytes& bytes) {
  std::string text;
  for (const Piece& piece : bytes.pieces)
    for (size_t i = 0; i < piece.times; ++i) text += piece.unit;
  return text;
}

}  // namespace

size_t Bytes::size() const {
  size_t total = 0;
  for (const Piece& piece : pieces) total += piece.unit.size() * piece.times;
  return total;
}

Bytes repeated(std::initializer_list<Piece> pieces) {
  // Bytes has no default constructor; the empty piece made here is replaced by the assignment.
  Bytes bytes("");
  bytes.pieces.assign(pieces.begin(), pieces.end());
  return bytes;
}

void placeBytes(const fs::path& path, const Bytes& bytes, const fs::path& cacheFolder) {
  fs::create_directories(path.parent_path());
  if (bytes.size() < kCachedFrom) return writeBytes(path, bytes);
  fs::copy_file(cachedFile(bytes, cacheFolder), path, fs::copy_options::overwrite_existing);
}

::testing::AssertionResult fileHolds(const fs::path& path, const Bytes& bytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return ::testing::AssertionFailure() << path << " is missing";
  // Both sizes must be small, or an unexpectedly huge file would be read whole just to be printed.
  if (size <= kShownUpTo && bytes.size() <= kShownUpTo) {
    const std::string actual = slurp(path);
    const std::string expected = whole(bytes);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds\n"
                                         << ::testing::PrintToString(actual) << "\nnot\n"
                                         << ::testing::PrintToString(expected);
  }
  // Once the sizes agree, the loop below need not look for bytes after the last piece.
  if (size != bytes.size())
    return ::testing::AssertionFailure() << path << " holds " << size << " bytes, not the " << bytes.size()
                                         << " expected";
  std::ifstream in(path, std::ios::binary);
  std::string chunk;
  size_t offset = 0;
  for (const Piece& piece : bytes.pieces) {
    chunk.resize(piece.unit.size());
    // The offset reported is the start of the differing unit: after a 9-byte line, a fault in the
    // third 7-byte unit gives 23.
    for (size_t i = 0; i < piece.times; ++i, offset += chunk.size()) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      if (!in || chunk != piece.unit)
        return ::testing::AssertionFailure() << path << " differs from byte " << offset << " on";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kelmora::testing
