#include <algorithm>
#include <array>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelmora/command.h"
#include "apps/kelmora/format_command.h"
#include "apps/kelmora/index_command.h"
#include "apps/kelmora/regsvr_command.h"
#include "apps/kelmora/standard_output.h"
#include "platform/core/standard_streams.h"
#ifdef _WIN32
#include "platform/core/ansi_text_win32.h"
#endif

namespace {

using kelmora::cli::Command;

// Every subcommand of kelmora; a new one is a file of its own and a row here.
constexpr std::array<Command, 3> kCommands = {{
    {"format", "re-indent VB6 code modules", &kelmora::cli::runFormatCommand},
    {"index", "give a VB6 project's controls help context IDs", &kelmora::cli::runIndexCommand},
    {"regsvr", "register or unregister an add-in library", &kelmora::cli::runRegsvrCommand},
}};

void printOverview(std::ostream& out) {
  out << "Usage: kelmora COMMAND [ARGS...]\n"
         "       kelmora --help | --version\n"
         "\n"
         "Commands:\n";
  for (const Command& command : kCommands)
    out << "  " << command.name << std::string(10 - command.name.size(), ' ') << command.summary << "\n";
  out << "\nRun 'kelmora COMMAND --help' for the options of a command.\n";
}

int runCommand(const std::vector<std::string_view>& args) {
  kelmora::cli::CommandIo io{std::cin, std::cout, std::cerr};
  if (args.empty()) {
    printOverview(std::cerr);
    return kelmora::cli::kExitFailure;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    printOverview(std::cout);
    return kelmora::cli::kExitOk;
  }
  if (args[0] == "--version") {
    std::cout << "kelmora " << KELMORA_VERSION << "\n";
    return kelmora::cli::kExitOk;
  }
  for (const Command& command : kCommands)
    if (args[0] == command.name) return command.run(std::span<const std::string_view>(args).subspan(1), io);
  std::cerr << "kelmora: unknown command '" << args[0] << "'\n";
  printOverview(std::cerr);
  return kelmora::cli::kExitFailure;
}

// `args` are command-line text (see argument_text.h).
int runKelmora(const std::vector<std::string>& args) {
  std::ios::sync_with_stdio(false);
  kelmora::core::setUpStandardStreams();
  const int code = runCommand(std::vector<std::string_view>(args.begin(), args.end()));
  if (!kelmora::cli::closeStandardOutput()) return std::max(code, kelmora::cli::kExitFailure);
  return code;
}

}  // namespace

#ifdef _WIN32
// cmd.exe hands "*.bas" to a program as typed: the C runtime expands * and ?
// in the arguments before wmain, as the Microsoft runtime's wildcard option
// does (MinGW-w64's switch for it, documented in its _mingw.h). A quoted
// argument stays as it is, and so does one that matches nothing.
extern "C" {
int _dowildcard = -1;
}

// The wide entry point (-municode): the narrow arguments are the ANSI code
// page's best fit of what was typed, which may name another file.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(kelmora::core::utf8FromWide(argv[i]));
  return runKelmora(args);
}
#else
int main(int argc, char** argv) { return runKelmora(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
