/*
 * Keeps a list of named values that differ from their defaults, and reads them back by type.
 */
#include "platform/forms/property_bag.h"

#include <algorithm>

#include "platform/core/ascii.h"
#include "platform/core/runtime_error.h"

namespace kelmora::forms {

void PropertyBag::WriteProperty(std::string_view name, const Value& value, const Value& defaultValue) {
  const auto same = [name](const auto& entry) { return core::equalsNoCase(entry.first, name); };
  // The old entry goes whatever the new value is, so a name occurs at most once and a rewritten
  // one moves to the end.
  std::erase_if(entries_, same);
  // Values of different types compare unequal: the text "0" is stored even when the default is the
  // number 0.
  if (value == defaultValue) return;
  entries_.emplace_back(std::string(name), value);
}

const PropertyBag::Value* PropertyBag::find(std::string_view name) const {
  for (const auto& [key, value] : entries_)
    if (core::equalsNoCase(key, name)) return &value;
  // A pointer that is found points into entries_ and holds only until the next WriteProperty.
  return nullptr;
}

int32_t PropertyBag::ReadProperty(std::string_view name, int32_t defaultValue) const {
  const Value* value = find(name);
  if (!value) return defaultValue;
  if (const auto* number = std::get_if<int32_t>(value)) return *number;
  throw core::RuntimeError(13, "Type mismatch");
}

std::string PropertyBag::ReadProperty(std::string_view name, std::string_view defaultValue) const {
  const Value* value = find(name);
  if (!value) return std::string(defaultValue);
  if (const auto* text = std::get_if<std::string>(value)) return *text;
  throw core::RuntimeError(13, "Type mismatch");
}

}  // namespace kelmora::forms
