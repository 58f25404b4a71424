#pragma once

#include <ostream>

#include "platform/core/write_recovery.h"

namespace kelmora::cli {

// Recovery notices (what stopped runs left, put right) as lines of the
// command's standard error.
inline core::RecoveryNotice noticesTo(std::ostream& err) {
  return [&err](const std::string& line) { err << "kelmora: " << line << "\n"; };
}

}  // namespace kelmora::cli
