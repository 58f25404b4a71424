#pragma once

#include <span>
#include <string_view>

#include "apps/kelmora/command.h"

namespace kelmora::cli {

// `kelmora index PROJECT.vbp --header H --config C [options]`.
int runIndexCommand(std::span<const std::string_view> args, CommandIo& io);

}  // namespace kelmora::cli
