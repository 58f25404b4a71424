#pragma once

#include <span>
#include <string_view>

#include "apps/kelmora/command.h"

namespace kelmora::cli {

// `kelmora format [options] [FILE...]`.
int runFormatCommand(std::span<const std::string_view> args, CommandIo& io);

}  // namespace kelmora::cli
