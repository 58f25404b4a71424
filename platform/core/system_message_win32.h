#pragma once

#include <cstdint>
#include <string>

namespace kelmora::core {

// The system's own text for a Win32 error code or a result code, without the
// trailing line break; "" when the system has none.
std::string systemMessage(uint32_t code);

}  // namespace kelmora::core
