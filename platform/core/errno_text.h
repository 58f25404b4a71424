#pragma once

#include <string>

namespace kelmora::core {

// The system's text for an errno value, the same words on every platform.
std::string errnoText(int errnoValue);

}  // namespace kelmora::core
