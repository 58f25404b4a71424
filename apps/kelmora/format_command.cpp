#include "apps/kelmora/format_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/kelmora/argument_text.h"
#include "apps/kelmora/format_batch.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/layout_settings.h"
#include "apps/kelmora/module_formatting.h"
#include "apps/kelmora/parallel_for.h"
#include "apps/kelmora/recovery_lines.h"
#include "apps/kelmora/standard_output.h"
#include "formatter/engine/format_options.h"
#include "platform/core/folder_listing.h"
#include "platform/core/stop_signals.h"

namespace kelmora::cli {

namespace {

constexpr std::string_view kUsageHead =
    "Usage: kelmora format [OPTIONS] [FILE...]\n"
    "\n"
    "Re-indents the code of VB6 modules by their block structure.\n"
    "\n"
    "A component file (.bas .cls .frm .ctl .pag .dob .dsr, any case) has its\n"
    "code section formatted; its VERSION line, form description and Attribute\n"
    "lines stay byte for byte, and so do its line breaks. A project file (.vbp)\n"
    "stands for the code of every component it lists, a folder for every\n"
    "component file below it. Any other FILE, and standard input (no FILE, or\n"
    "-), is taken as code throughout and written with CR LF line ends.\n"
    "\n"
    "Without -i or --check the result goes to standard output: a component\n"
    "file is printed whole; projects and folders need -i or --check. Files are\n"
    "formatted in parallel, one per core at a time.\n"
    "\n"
    "Options:\n";
// The tab-width line, from the range of the slider, and the layout options
// come between the two.
constexpr std::string_view kUsageTail =
    "  --remove-empty-lines        drop lines that hold only spaces and tabs\n"
    "  --remove-comment-lines      drop lines that hold only a comment\n"
    "  --remove-trailing-comments  cut the comment after code, once the code has\n"
    "                              started (Option Explicit, Dim, Private, ...)\n"
    "  --check                     write nothing; name each file whose code would\n"
    "                              change and exit 1 if any would\n"
    "  -i                          write the changed files back in place\n"
    "  -h, --help                  show this help\n"
    "\n"
    "A closer without an open block is an error: it is reported as\n"
    "FILE:LINE: Tab On Line: N (LINE counts the lines of the file from 1, N the\n"
    "lines of its code from 1, as the code window numbers them), that file is\n"
    "not written, and the exit code is 2.\n"
    "A file that cannot be loaded (missing, binary, a form description without\n"
    "its End, ...) is reported with the line at fault, left as it is, and the\n"
    "exit code is 2; the other files are still formatted. With -i a file that\n"
    "another program changed while it was formatted is not written; one it\n"
    "changed as it was written is, and the other change is kept beside it in\n"
    "FILE.kelmora-conflict (exit code 2).\n"
    "Ctrl-C during -i finishes the file being written and stops (exit 130).\n";

constexpr std::string_view kTry = "Try 'kelmora format --help'.\n";
constexpr std::string_view kStdinName = "<stdin>";

// "0 to 10", as the slider offers the tab width.
std::string tabWidthRange() {
  return std::to_string(engine::kTabWidth.min) + " to " + std::to_string(engine::kTabWidth.max);
}

std::string usage() {
  return std::string(kUsageHead) + "  --tab-width N               spaces per block level, " + tabWidthRange() +
         " (default " + std::to_string(engine::kTabWidth.initial) + ")\n" + layoutUsage() +
         std::string(kUsageTail);
}

struct Request {
  engine::FormatOptions options;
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
  if (width < engine::kTabWidth.min || width > engine::kTabWidth.max) return std::nullopt;
  return static_cast<uint8_t>(width);
}

// The name of a long option ("tab-width" of "--tab-width=4"); empty for
// anything else.
std::string_view optionName(std::string_view arg) {
  if (!arg.starts_with("--")) return {};
  return arg.substr(2, arg.find('=') == std::string_view::npos ? std::string_view::npos : arg.find('=') - 2);
}

// The value of the long option args[i]: after its "=", or the next
// argument (then `i` moves on to it); nothing when there is none.
std::optional<std::string_view> optionValue(std::span<const std::string_view> args, size_t& i) {
  const std::string_view arg = args[i];
  if (const size_t equals = arg.find('='); equals != std::string_view::npos) return arg.substr(equals + 1);
  if (i + 1 == args.size()) return std::nullopt;
  return args[++i];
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
    } else if (optionName(arg) == "tab-width") {
      const std::optional<std::string_view> value = optionValue(args, i);
      if (!value) return usageError(io, "--tab-width needs a value");
      const std::optional<uint8_t> width = parseTabWidth(*value);
      if (!width)
        return usageError(io, "--tab-width must be a whole number from " + tabWidthRange() + ", not '" +
                                  shownArgument(*value) + "'");
      request.options.tabWidth = *width;
    } else if (const LayoutSetting* setting = layoutSetting(optionName(arg))) {
      const std::string flag = "--" + std::string(setting->name);
      const std::optional<std::string_view> value = optionValue(args, i);
      if (!value) return usageError(io, flag + " needs a value");
      if (!setting->set(*value, request.options))
        return usageError(io, flag + " takes " + std::string(setting->value) + ", not '" +
                                  shownArgument(*value) + "'");
    } else {
      return usageError(io, "unknown option '" + shownArgument(arg) + "'");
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

// Projects and folders are many files: they cannot go to standard output.
std::optional<int> refusePrinting(const Request& request, CommandIo& io) {
  for (const std::string_view file : request.files) {
    if (file == "-") continue;
    const std::filesystem::path path = argumentPath(file);
    std::error_code ec;  // what cannot be looked at is no folder; loading it reports why
    if (core::entryKind(path, ec) == core::EntryKind::Folder)
      return usageError(io, shownArgument(file) + " is a folder; use -i or --check");
    if (isProjectFile(path)) return usageError(io, shownArgument(file) + " is a project; use -i or --check");
  }
  return std::nullopt;
}

std::vector<FormatTarget> collectTargets(const Request& request, CommandIo& io) {
  std::vector<FormatTarget> targets;
  for (const std::string_view file : request.files) {
    if (file != "-") {
      std::vector<FormatTarget> found = targetsOf(file);
      std::move(found.begin(), found.end(), std::back_inserter(targets));
      continue;
    }
    FormatTarget input{TargetKind::Text, {}, std::string(kStdinName), {}, {}};
    input.input.assign(std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>());
    targets.push_back(std::move(input));
  }
  return targets;
}

FormatMode modeOf(const Request& request) {
  if (request.check) return FormatMode::Check;
  return request.inPlace ? FormatMode::InPlace : FormatMode::Print;
}

}  // namespace

int runFormatCommand(std::span<const std::string_view> args, CommandIo& io) {
  Request request;
  if (const std::optional<int> refused = parse(args, request, io)) return *refused;
  if (request.help) {
    io.out << usage();
    return kExitOk;
  }
  const FormatMode mode = modeOf(request);
  if (mode == FormatMode::Print)
    if (const std::optional<int> refused = refusePrinting(request, io)) return *refused;

  const core::ScopedRecoveryNotices notices(noticesTo(io.err));
  // Writing in place, a stop request lets the file in hand finish.
  std::optional<core::ScopedStopSignals> stopSignals;
  StopRequest stopRequested;
  if (mode == FormatMode::InPlace) {
    stopSignals.emplace();
    stopRequested = [] { return core::ScopedStopSignals::received() != 0; };
  }
  const BatchReport batch = formatTargets(collectTargets(request, io), request.options, mode,
                                         allCores(), stopRequested, &io.out);
  for (const TargetReport& report : batch.targets) {
    io.out.write(report.out.data(), static_cast<std::streamsize>(report.out.size()));
    io.err << report.err;
  }
  io.err << batch.notice;
  if (const int signal = core::ScopedStopSignals::received(); stopSignals && signal != 0)
    return core::exitCodeForSignal(signal);
  if (!flushOutput(io)) return kExitFailure;
  return batch.exitCode;
}

}  // namespace kelmora::cli
