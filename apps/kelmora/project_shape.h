#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelmora::cli {

// What makes a file no VB6 project, and the line (from 1) at fault when
// there is one.
struct ShapeFault {
  std::optional<size_t> line;
  std::string text;
};

// A project file as VB6 writes it: KEY=VALUE lines (sections in brackets
// after them), a Type= line, and member lines of their kind's shape
// ("Module=Name; path"). README.md or a module given as the project is not.
std::optional<ShapeFault> projectShapeFault(std::string_view bytes);

}  // namespace kelmora::cli
