#pragma once

#include <span>
#include <string_view>

#include "apps/kelmora/command.h"

namespace kelmora::cli {

// `kelmora regsvr [-u] [--registry FILE] LIBRARY`: loads an in-process server
// library and calls its DllRegisterServer (or, with -u, DllUnregisterServer).
// Exit codes: 0 done, 2 bad usage, 3 the library cannot be loaded, 4 it lacks
// the export, 5 the export reported a failure.
int runRegsvrCommand(std::span<const std::string_view> args, CommandIo& io);

}  // namespace kelmora::cli
