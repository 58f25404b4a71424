#include "apps/kelmora/format_command.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "apps/kelmora/module_formatting.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: kelmora format [OPTIONS] [FILE...]\n"
    "\n"
    "Re-indents VB6 code modules by their block structure. Each FILE is taken\n"
    "as the code of one module; without FILE, or with -, standard input is read\n"
    "and the result goes to standard output. Output lines end with CR LF.\n"
    "\n"
    "Options:\n"
    "  --tab-width N               spaces per block level, 0 to 10 (default 2)\n"
    "  --remove-empty-lines        drop lines that hold only spaces and tabs\n"
    "  --remove-comment-lines      drop lines that hold only a comment\n"
    "  --remove-trailing-comments  cut the comment after code, once the code has\n"
    "                              started (Option Explicit, Dim, Private, ...)\n"
    "  --check                     write nothing; name each FILE whose formatted\n"
    "                              text differs and exit 1 if any does\n"
    "  -i                          write the result back into each FILE\n"
    "  -h, --help                  show this help\n"
    "\n"
    "A closer without an open block is an error: it is reported as\n"
    "FILE:LINE: Tab On Line: N (N counts the formatted lines from 0), nothing\n"
    "is written for that file, and the exit code is 2.\n";

constexpr std::string_view kTry = "Try 'kelmora format --help'.\n";
constexpr std::string_view kStdinName = "<stdin>";
constexpr int kMaxTabWidth = 10;  // the tab-width slider's range is 0 to 10

struct Request {
  FormatOptions options;
  bool check = false;
  bool inPlace = false;
  bool help = false;
  std::vector<std::string_view> files;
};

int usageError(CommandIo& io, std::string_view message) {
  io.err << "kelmora format: " << message << "\n" << kTry;
  return kExitFailure;
}

std::optional<uint8_t> parseTabWidth(std::string_view value) {
  int width = -1;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), width);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (width < 0 || width > kMaxTabWidth) return std::nullopt;
  return static_cast<uint8_t>(width);
}

// Fills `request`; returns an exit code when the arguments are refused.
std::optional<int> parse(std::span<const std::string_view> args, Request& request,
                         CommandIo& io) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      request.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      request.help = true;
    } else if (arg == "--remove-empty-lines") {
      request.options.removeEmptyLines = true;
    } else if (arg == "--remove-comment-lines") {
      request.options.removeCommentLines = true;
    } else if (arg == "--remove-trailing-comments") {
      request.options.removeTrailingComments = true;
    } else if (arg == "--check") {
      request.check = true;
    } else if (arg == "-i") {
      request.inPlace = true;
    } else if (arg == "--tab-width" || arg.starts_with("--tab-width=")) {
      std::string_view value;
      if (arg == "--tab-width") {
        if (i + 1 == args.size()) return usageError(io, "--tab-width needs a value");
        value = args[++i];
      } else {
        value = arg.substr(std::string_view("--tab-width=").size());
      }
      const std::optional<uint8_t> width = parseTabWidth(value);
      if (!width)
        return usageError(io, "--tab-width must be a whole number from 0 to 10, not '" +
                                  std::string(value) + "'");
      request.options.tabWidth = *width;
    } else {
      return usageError(io, "unknown option '" + std::string(arg) + "'");
    }
  }
  if (request.help) return std::nullopt;
  if (request.check && request.inPlace) return usageError(io, "--check and -i exclude each other");
  if (request.inPlace && request.files.empty()) return usageError(io, "-i needs at least one FILE");
  if (request.inPlace && std::find(request.files.begin(), request.files.end(), "-") !=
                             request.files.end())
    return usageError(io, "-i cannot write standard input back");
  if (request.files.empty()) request.files.push_back("-");
  return std::nullopt;
}

std::string readInput(std::string_view file, CommandIo& io) {
  if (file == "-")
    return std::string(std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>());
  return core::readFileBytes(std::filesystem::path(file));
}

// Formats one file as the request says; returns its exit code.
int formatOne(std::string_view file, const Request& request, CommandIo& io) {
  const std::string_view name = file == "-" ? kStdinName : file;
  std::string input;
  try {
    input = readInput(file, io);
  } catch (const std::exception& e) {
    io.err << "kelmora: " << core::describe(e) << "\n";
    return kExitFailure;
  }

  FormattedModule formatted;
  try {
    formatted = formatModule(input, request.options);
  } catch (const core::RuntimeError& e) {
    io.err << "kelmora: " << name << ": " << e.Description() << " (run-time error " << e.Number()
           << ")\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    io.err << "kelmora: " << name << ": " << core::describe(e) << "\n";
    return kExitFailure;
  }
  if (!formatted.errors.empty()) {
    for (const FormatError& error : formatted.errors)
      io.err << name << ":" << error.line << ": " << error.entry << "\n";
    return kExitFailure;
  }

  if (request.check) {
    if (formatted.text == input) return kExitOk;
    io.out << name << "\n";
    return kExitDiffers;
  }
  if (!request.inPlace) {
    io.out.write(formatted.text.data(), static_cast<std::streamsize>(formatted.text.size()));
    return kExitOk;
  }
  if (formatted.text == input) return kExitOk;
  try {
    core::writeFileAtomically(std::filesystem::path(file), formatted.text);
  } catch (const std::exception& e) {
    io.err << "kelmora: " << core::describe(e) << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int runFormatCommand(std::span<const std::string_view> args, CommandIo& io) {
  Request request;
  if (const std::optional<int> refused = parse(args, request, io)) return *refused;
  if (request.help) {
    io.out << kUsage;
    return kExitOk;
  }
  int exitCode = kExitOk;
  for (const std::string_view file : request.files)
    exitCode = std::max(exitCode, formatOne(file, request, io));
  io.out.flush();
  return exitCode;
}

}  // namespace kelmora::cli
