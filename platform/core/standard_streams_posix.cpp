#include "platform/core/standard_streams.h"

namespace kelmora::core {

// POSIX streams never translate line ends.
void useBinaryStandardStreams() {}

}  // namespace kelmora::core
