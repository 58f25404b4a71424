#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace kelmora::testing {

// `unit` written `times` times.
struct Piece {
  std::string unit;
  size_t times = 1;
  bool operator==(const Piece&) const = default;
};

// A file's content as pieces, so that big files are neither built nor
// compared whole in memory.
struct Bytes {
  std::vector<Piece> pieces;

  Bytes(std::string bytes) : pieces{{std::move(bytes), 1}} {}  // NOLINT: a literal is its bytes
  Bytes(const char* bytes) : Bytes(std::string(bytes)) {}      // NOLINT
  size_t size() const;
  bool operator==(const Bytes&) const = default;
};

// The pieces one after the other: repeated({{"Sub A()\r\n"}, {"x = 1\r\n", 65533}}).
Bytes repeated(std::initializer_list<Piece> pieces);

// Puts the content at `path`. Content of many megabytes is generated once into
// `cacheFolder` (named by its fingerprint, renamed into place when complete,
// so parallel test processes share it) and copied from there.
void placeBytes(const std::filesystem::path& path, const Bytes& bytes, const std::filesystem::path& cacheFolder);

// Whether the file holds exactly these bytes; on a difference says where.
::testing::AssertionResult fileHolds(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace kelmora::testing
