/*
 * Copies strerror's text, since a later call may overwrite it.
 */
#include <cstring>

#include "platform/core/errno_text.h"

namespace kelmora::core {

std::string errnoText(int errnoValue) { return std::strerror(errnoValue); }

}  // namespace kelmora::core
