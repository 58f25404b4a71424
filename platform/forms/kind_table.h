#pragma once

#include <array>
#include <cstddef>

#include "platform/forms/control.h"

namespace kelmora::forms {

// UserControl is the last kind.
inline constexpr size_t kControlKindCount = static_cast<size_t>(ControlKind::UserControl) + 1;

// One row of a table that says what each control kind has in a backend
// (null: nothing). The rows stand in the order of ControlKind, so a kind
// finds its row by its number.
template <class T>
struct KindRow {
  ControlKind kind;
  const T* value;
};

template <class T>
using KindTable = std::array<KindRow<T>, kControlKindCount>;

// For a static_assert next to the table: a row for every kind, in order.
template <class T>
consteval bool inKindOrder(const KindTable<T>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (static_cast<size_t>(rows[i].kind) != i) return false;
  return true;
}

template <class T>
const T* rowFor(const KindTable<T>& rows, ControlKind kind) {
  return rows[static_cast<size_t>(kind)].value;
}

}  // namespace kelmora::forms
