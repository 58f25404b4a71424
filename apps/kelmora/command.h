#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kelmora::cli {

// The streams a subcommand reads and writes.
struct CommandIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// Exit codes shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffers = 1;  // --check found a file to change
inline constexpr int kExitFailure = 2;  // bad usage, unreadable input, errors in the code

// One subcommand of `kelmora`: its name, a one-line summary for the overview
// and its entry point, which gets the arguments after the name.
struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(std::span<const std::string_view> args, CommandIo& io);
};

}  // namespace kelmora::cli
