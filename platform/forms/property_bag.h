#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelmora::forms {

// The stored properties of a user control in its host window. Keys are
// matched without regard to case; entries keep the order of writing.
class PropertyBag {
 public:
  using Value = std::variant<int32_t, std::string>;

  // Stores the value unless it equals the default (then any stored value of
  // that key is removed).
  void WriteProperty(std::string_view name, const Value& value, const Value& defaultValue);
  // The stored value, or the default. A stored value of the other type
  // raises RuntimeError 13 (type mismatch).
  int32_t ReadProperty(std::string_view name, int32_t defaultValue) const;
  std::string ReadProperty(std::string_view name, std::string_view defaultValue) const;

  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

 private:
  const Value* find(std::string_view name) const;

  std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace kelmora::forms
