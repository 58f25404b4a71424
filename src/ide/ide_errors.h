#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/runtime_error.h"

namespace kelmora::ide {

inline constexpr int32_t kInvalidFileFormat = 321;
inline constexpr int32_t kProjectProtected = 50289;

// A file that cannot be read as a component or project file, at a 1-based
// line; `file` names it as messages give it.
[[noreturn]] void raiseFormatError(std::string_view file, size_t line, std::string_view what);

// The same error at that line of `file` instead.
[[noreturn]] void raiseAtLine(const core::RuntimeError& error, std::string_view file, size_t line);

[[noreturn]] void raiseBadIndex(std::string_view collection, int64_t index);
[[noreturn]] void raiseNotFound(std::string_view collection, std::string_view name);
[[noreturn]] void raiseNoObject(std::string_view what);
[[noreturn]] void raiseInvalidCall(std::string_view what);
// What the VBA editor raises when the components of a project locked for
// viewing are asked for (its run-time error 50289).
[[noreturn]] void raiseProjectLocked(std::string_view project);

}  // namespace kelmora::ide
