#pragma once

#include <string>
#include <string_view>

namespace kelmora::ide {

inline constexpr size_t kMaxNameLength = 40;

// Why `name` cannot name a component (a letter first, then letters, digits or
// underscores, at most 40 characters, no reserved word); empty when it can.
std::string whyInvalidName(std::string_view name);

bool isReservedWord(std::string_view word);

}  // namespace kelmora::ide
