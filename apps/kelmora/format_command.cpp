/*
 * Runs the format command from argument list to exit code. The arguments are first parsed into one
 * Request, and a refused argument ends the run before any file is looked at. Help and the settings
 * listing are answered straight from that Request. Otherwise the FILE arguments become targets,
 * and the command line's options, kept as settings-file keys, are merged with each file's own
 * settings through a callback that the formatting threads call. The batch's reports are then
 * printed in target order, and the exit code comes from a stop signal, a failed flush or the
 * batch, in that order.
 */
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
#include <utility>
#include <vector>

#include "apps/kelmora/argument_text.h"
#include "apps/kelmora/diagnostic.h"
#include "apps/kelmora/format_batch.h"
#include "apps/kelmora/format_targets.h"
#include "apps/kelmora/layout_settings.h"
#include "apps/kelmora/module_formatting.h"
#include "apps/kelmora/parallel_for.h"
#include "apps/kelmora/recovery_lines.h"
#include "apps/kelmora/standard_output.h"
#include "formatter/config/option_keys.h"
#include "formatter/engine/format_options.h"
#include "platform/core/folder_listing.h"
#include "platform/core/path_text.h"
#include "platform/core/stop_signals.h"

namespace kelmora::cli {

namespace {

// Fixed text, so an option added to parse() has to be described here or in the tail by hand. The
// tab-width range, the layout options and the settings keys are the exceptions: usage() builds
// those from the tables the parser itself uses.
constexpr std::string_view kUsageHead =
    "Usage: kelmora format [OPTIONS] [FILE...]\n"
    "\n"
    "Re-indents the code of VB6 modules by their block structure.\n"
    "\n"
    "A component file (.bas .cls .frm .ctl .pag .dob .dsr, any case) has its\n"
    "code section formatted; its VERSION line, form description and Attribute\n"
    "lines stay byte for byte, and so do its line breaks. A project file (.vbp)\n"
    "stands for the code of every component it lists, a folder for every\n"
    "component file below it. Any other FILE is refused, unless --as-code is\n"
    "given; then it is taken as code throughout, as standard input (no FILE, or\n"
    "-) is, and written with CR LF line ends.\n"
    "\n"
    "Without -i or --check the result goes to standard output: a component\n"
    "file is printed whole; projects and folders need -i or --check. Files are\n"
    "formatted in parallel, one per core at a time (see -j).\n"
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
    "  --diff                      write nothing; print what would change as a\n"
    "                              unified diff (--- a/FILE, +++ b/FILE, for\n"
    "                              patch -p1 and git apply) and exit 1 if any\n"
    "                              file would change\n"
    "  -i                          write the changed files back in place\n"
    "  --no-config                 read no .editorconfig file\n"
    "  --print-config FILE         show the settings that apply to FILE, where\n"
    "                              each comes from, and the options they give\n"
    "  --as-code                   take a FILE of another extension as code\n"
    "  --stdin-filename NAME       take standard input as the file NAME: a\n"
    "                              component's header and form description are\n"
    "                              kept, and NAME is used in messages (alias\n"
    "                              --assume-filename)\n"
    "  -q, --quiet                 print errors only: no names of files that\n"
    "                              would change, no summary\n"
    "  --error-format=FORMAT       gcc (the default): FILE:LINE: error: TEXT;\n"
    "                              github: ::error file=FILE,line=LINE::TEXT\n"
    "  --exclude GLOB              leave out of a folder's walk what GLOB matches,\n"
    "                              on the path from the folder (** for any\n"
    "                              depth); may be given again\n"
    "  -j N                        format N files at a time (default: one per\n"
    "                              core); -j 1 formats them in order\n"
    "  -h, --help                  show this help\n"
    "\n"
    "Every error is one line on standard error, FILE:LINE: error: TEXT (FILE:\n"
    "error: TEXT when it is about no line), FILE as it was given and LINE\n"
    "counting the lines of that file from 1. After --check or -i over more than\n"
    "one file a summary line follows: the files checked or formatted, those\n"
    "that would change or changed, and the errors. A folder without VB6 files\n"
    "is said to be so and is no error. A .kelmoraignore file in the folder or\n"
    "above it leaves out what its lines match, as .gitignore does: a glob per\n"
    "line (*, **, ?, a leading / anchors it, a closing / means folders only, !\n"
    "takes a line back), # for comments. FILEs named on the command line are\n"
    "always formatted.\n"
    "\n"
    "A closer without an open block is an error: FILE:LINE: error: Tab On Line:\n"
    "N (N counts the lines of its code from 1, as the code window numbers\n"
    "them); that file is not written, and the exit code is 2.\n"
    "A file that cannot be loaded (missing, binary, a form description without\n"
    "its End, ...) is reported with the line at fault, left as it is, and the\n"
    "exit code is 2; the other files are still formatted. With -i a file that\n"
    "another program changed while it was formatted is not written; one it\n"
    "changed as it was written is, and the other change is kept beside it in\n"
    "FILE.kelmora-conflict (exit code 2).\n"
    "Ctrl-C during -i finishes the file being written and stops (exit 130).\n";

constexpr std::string_view kTry = "Try 'kelmora format --help'.\n";
// Stands in for a file name in the messages about standard input when --stdin-filename gives none.
constexpr std::string_view kStdinName = "<stdin>";

// "0 to 10", as the slider offers the tab width.
std::string tabWidthRange() {
  // Used by the help and by the refusal of a bad --tab-width, so both quote the same limits.
  return std::to_string(engine::kTabWidth.min) + " to " + std::to_string(engine::kTabWidth.max);
}

// The keys of the settings table, as the help lists them.
std::string settingsKeys() {
  std::string text =
      "The options may also come from .editorconfig files, those in FILE's\n"
      "folder and above it up to one that says root = true, the nearest\n"
      "winning, in sections by glob ([*.bas]); the options given here override\n"
      "them. The keys read:\n";
  // Pads each key so that the second column starts 34 characters after the indent: tab_width has 9
  // characters and gets 25 spaces. A key of 34 characters or more gets a single space, which also
  // keeps the unsigned subtraction from wrapping round.
  for (const config::OptionKey& key : config::optionKeys())
    text += "  " + std::string(key.key) + std::string(key.key.size() < 34 ? 34 - key.key.size() : 1, ' ') +
            std::string(key.takes) + "\n";
  return text;
}

std::string usage() {
  // The generated tab-width line and layout options fall between head and tail because the head
  // ends with the "Options:" heading and the tail carries on the same list.
  return std::string(kUsageHead) + "  --tab-width N               spaces per block level, " + tabWidthRange() +
         " (default " + std::to_string(engine::kTabWidth.initial) + ")\n" + layoutUsage() + std::string(kUsageTail) +
         "\n" + settingsKeys();
}

// What the command line asked for, before any file is touched. The string views point into the
// argument list, so a Request must not outlive the arguments it was parsed from.
struct Request {
  // Kept as key and value text rather than as finished options, because they are laid over the
  // settings of each file separately and those can differ from file to file.
  std::vector<config::KeyValue> overrides;  // the options given, as settings-file keys
  std::vector<engine::LineRange> lines;     // --lines: for this call only, no settings-file key
  bool noConfig = false;
  std::optional<std::string_view> printConfig;  // the file whose settings to show
  bool check = false;
  bool diff = false;
  bool inPlace = false;
  bool quiet = false;
  bool asCode = false;                        // a FILE of another extension is code throughout
  std::optional<std::string_view> stdinName;  // standard input is taken as this file
  std::vector<std::string> excludes;          // globs a folder's walk leaves out
  bool help = false;
  ErrorFormat errorFormat = ErrorFormat::Compiler;
  unsigned jobs = 0;  // 0: one per core
  std::vector<std::string_view> files;
};

// Returns the exit code so that a caller can report and leave in one statement, whether it returns
// an int or an optional one.
int usageError(CommandIo& io, std::string_view message) {
  io.err << "kelmora format: " << message << "\n" << kTry;
  return kExitFailure;
}

// Gives nothing unless the whole value is a positive number. Zero is refused because Request::jobs
// uses it to mean that -j was not given.
std::optional<unsigned> parseJobs(std::string_view value) {
  unsigned jobs = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), jobs);
  // from_chars stops at the first character that is no digit, so "4x" is caught by the end check,
  // while a number too large for unsigned is caught by the error code. A sign or a leading space
  // is refused too, as from_chars takes neither for an unsigned value.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || jobs == 0) return std::nullopt;
  return jobs;
}

// No means the argument is some other option, and the caller goes on trying. Missing means the
// name matched but was the last argument, so there is no value to take.
enum class Valued { No, Missing, Given };

// Whether args[i] is the option `name` with its value, given as "NAME VALUE"
// or "NAME=VALUE" (a short NAME also as "-jVALUE"); the value goes to `value`.
Valued optionValue(std::span<const std::string_view> args, size_t& i, std::string_view name, std::string_view& value) {
  const std::string_view arg = args[i];
  // In the "NAME VALUE" form the next argument is taken whatever it looks like, so "--exclude -i"
  // excludes the glob "-i" and does not turn on writing in place. This is the one form that moves
  // i, which makes the caller's loop skip the value.
  if (arg == name) {
    if (i + 1 == args.size()) return Valued::Missing;
    value = args[++i];
    return Valued::Given;
  }
  if (!arg.starts_with(name)) return Valued::No;
  // A name of two characters, such as -j, takes its value with nothing between: "-j8" gives "8".
  const bool isShort = name.size() == 2;
  if (isShort && arg.size() > name.size()) {
    value = arg.substr(name.size());
    return Valued::Given;
  }
  // The '=' must follow the name directly, so an option whose name merely begins with this one is
  // not mistaken for it. "--tab-width=4" gives "4", and "--tab-width=" gives an empty value, which
  // is left to the caller to judge.
  if (!isShort && arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return Valued::Given;
  }
  return Valued::No;
}

// --stdin-filename, or its alias --assume-filename.
Valued stdinNameOption(std::span<const std::string_view> args, size_t& i, std::string_view& value) {
  // A name that does not match leaves i and value as they were, so the alias can be tried on the
  // same argument. Missing ends the search as Given does.
  for (const std::string_view name : {"--stdin-filename", "--assume-filename"})
    if (const Valued given = optionValue(args, i, name, value); given != Valued::No) return given;
  return Valued::No;
}

// The layout option at args[i], with its value, given as "--NAME VALUE" or
// "--NAME=VALUE".
std::pair<const LayoutSetting*, Valued> layoutOption(std::span<const std::string_view> args, size_t& i,
                                                     std::string_view& value) {
  // The pointer is null just when the answer is No. With Missing the setting is still returned, so
  // that parse() can name the option that lacks its value.
  if (!args[i].starts_with("--")) return {nullptr, Valued::No};
  for (const LayoutSetting& setting : layoutSettings())
    if (const Valued given = optionValue(args, i, "--" + std::string(setting.name), value); given != Valued::No)
      return {&setting, given};
  return {nullptr, Valued::No};
}

// Takes a layout option's value: as the settings table's key, which the
// files' values then meet in table order, or (--lines) as a range of this
// call; false when the value is refused.
bool takeLayoutOption(const LayoutSetting& setting, std::string_view value, Request& request) {
  // A setting without a key has no place in a settings file; its value goes to the line ranges of
  // this call instead.
  if (setting.key.empty()) return addLineRange(value, request.lines);
  const auto keys = config::optionKeys();
  const auto key = std::ranges::find(keys, setting.key, &config::OptionKey::key);
  // A scratch object: the value is applied to it only to learn whether the key accepts it, and the
  // result is dropped. The text itself is kept and applied again when the options of a file are
  // put together.
  engine::FormatOptions checked;
  if (key == keys.end() || !key->apply(value, checked)) return false;
  request.overrides.push_back({std::string(setting.key), std::string(value)});
  return true;
}

// Fills `request`; returns an exit code when the arguments are refused.
std::optional<int> parse(std::span<const std::string_view> args, Request& request, CommandIo& io) {
  // Set by "--", after which each argument is a FILE even when it begins with a dash, so "-- -i"
  // names a file called "-i".
  bool optionsEnded = false;
  std::string_view value;
  // The branches below are tried in order, and optionValue() may move i past a value, so each
  // argument is used up by the first branch that knows it. A branch that answers No has changed
  // neither i nor value. The first refused argument ends the parse.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is standard input and goes among the files under that spelling, which the later
    // steps compare against, even after "--". An empty argument also counts as a FILE.
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      request.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      request.help = true;
    } else if (arg == "--remove-empty-lines") {
      request.overrides.push_back({"kelmora_remove_empty_lines", "true"});
    } else if (arg == "--remove-comment-lines") {
      request.overrides.push_back({"kelmora_remove_comment_lines", "true"});
    } else if (arg == "--remove-trailing-comments") {
      request.overrides.push_back({"kelmora_remove_trailing_comments", "true"});
    } else if (arg == "--check") {
      request.check = true;
    } else if (arg == "--diff") {
      request.diff = true;
    } else if (arg == "-i") {
      request.inPlace = true;
    } else if (arg == "-q" || arg == "--quiet") {
      request.quiet = true;
    } else if (arg == "--no-config") {
      request.noConfig = true;
    } else if (const Valued printGiven = optionValue(args, i, "--print-config", value); printGiven != Valued::No) {
      if (printGiven == Valued::Missing) return usageError(io, "--print-config needs a FILE");
      request.printConfig = value;
    } else if (arg == "--as-code") {
      request.asCode = true;
    } else if (const Valued tabWidthGiven = optionValue(args, i, "--tab-width", value); tabWidthGiven != Valued::No) {
      if (tabWidthGiven == Valued::Missing) return usageError(io, "--tab-width needs a value");
      // Checked here, so that a bad width is reported as a usage error before any file is read.
      const std::optional<uint8_t> width = config::tabWidthOf(value);
      if (!width)
        return usageError(
            io, "--tab-width must be a whole number from " + tabWidthRange() + ", not '" + shownArgument(value) + "'");
      // Written back from the parsed number, so the override holds its plain decimal form; the
      // uint8_t is promoted to int and comes out as digits, not as a character.
      request.overrides.push_back({"tab_width", std::to_string(*width)});
    } else if (const Valued formatGiven = optionValue(args, i, "--error-format", value); formatGiven != Valued::No) {
      if (formatGiven == Valued::Missing) return usageError(io, "--error-format needs a value");
      const std::optional<ErrorFormat> format = errorFormatNamed(value);
      if (!format) return usageError(io, "--error-format is gcc or github, not '" + shownArgument(value) + "'");
      request.errorFormat = *format;
    } else if (const Valued nameGiven = stdinNameOption(args, i, value); nameGiven != Valued::No) {
      // Uses arg and not a fixed name, so the message shows whichever of the two aliases was
      // typed.
      if (nameGiven == Valued::Missing) return usageError(io, std::string(arg) + " needs a value");
      request.stdinName = value;
    } else if (const Valued excludeGiven = optionValue(args, i, "--exclude", value); excludeGiven != Valued::No) {
      if (excludeGiven == Valued::Missing) return usageError(io, "--exclude needs a value");
      request.excludes.emplace_back(value);
    } else if (const Valued jobsGiven = optionValue(args, i, "-j", value); jobsGiven != Valued::No) {
      if (jobsGiven == Valued::Missing) return usageError(io, "-j needs a value");
      const std::optional<unsigned> jobs = parseJobs(value);
      if (!jobs) return usageError(io, "-j must be a whole number from 1, not '" + shownArgument(value) + "'");
      request.jobs = *jobs;
    } else if (const auto [setting, layoutGiven] = layoutOption(args, i, value); layoutGiven != Valued::No) {
      if (layoutGiven == Valued::Missing) return usageError(io, "--" + std::string(setting->name) + " needs a value");
      if (!takeLayoutOption(*setting, value, request))
        return usageError(io, "--" + std::string(setting->name) + " takes " + std::string(setting->value) + ", not '" +
                                  shownArgument(value) + "'");
    } else {
      return usageError(io, "unknown option '" + shownArgument(arg) + "'");
    }
  }
  // Help skips the checks on combinations below, so "--check -i --help" still prints it. An
  // unknown option or a bad value has already returned from the loop, even when --help follows it.
  if (request.help) return std::nullopt;
  if (request.check && request.inPlace) return usageError(io, "--check and -i exclude each other");
  if (request.diff && request.inPlace) return usageError(io, "--diff and -i exclude each other");
  // Has to come before the default of "-" is filled in; otherwise a bare -i would be told that
  // standard input cannot be written back instead of that a FILE is needed.
  if (request.inPlace && request.files.empty()) return usageError(io, "-i needs at least one FILE");
  if (request.inPlace && std::find(request.files.begin(), request.files.end(), "-") != request.files.end())
    return usageError(io, "-i cannot write standard input back");
  // From here on the list holds at least one entry. The check of --stdin-filename relies on it:
  // given without a FILE, the option finds the "-" added here.
  if (request.files.empty()) request.files.push_back("-");
  if (request.stdinName) {
    if (std::find(request.files.begin(), request.files.end(), "-") == request.files.end())
      return usageError(io, "--stdin-filename names standard input, which is not among the FILEs");
    // Standard input is one text, while a project stands for the components it lists.
    if (isProjectFile(argumentPath(*request.stdinName))) return usageError(io, "standard input cannot be a project");
  }
  return std::nullopt;
}

// Projects and folders are many files: they cannot go to standard output.
std::optional<int> refusePrinting(const Request& request, CommandIo& io) {
  // Called for printing only. It runs before standard input is read or a target collected, so a
  // refused folder or project leaves no partial output behind.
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

// The targets of the FILE arguments, and of standard input. A folder without
// VB6 files is said to be so (unless quiet); a file of another kind is an error.
struct Targets {
  // Both lists are filled in the order of the arguments. One entry in refused is enough for the
  // run to format nothing.
  std::vector<FormatTarget> targets;
  std::vector<Diagnostic> refused;
};

Targets collectTargets(const Request& request, CommandIo& io) {
  Targets collected;
  for (const std::string_view file : request.files) {
    if (file != "-") {
      // One argument may give many targets, and an empty result is the case of a folder without
      // VB6 files, which is mentioned but does not change the exit code.
      std::vector<FormatTarget> found = targetsOf(file, request.excludes);
      if (found.empty() && !request.quiet)
        io.err << "kelmora: no VB6 files found under " << shownArgument(file) << "\n";
      // A refused file does not end the loop, so every file of another kind is reported in one go.
      // With --as-code such a file passes as a Text target.
      for (FormatTarget& target : found) {
        if (target.kind == TargetKind::Text && !request.asCode)
          collected.refused.push_back({target.name, std::nullopt, std::string(kNotVb6File)});
        else collected.targets.push_back(std::move(target));
      }
      continue;
    }
    // Starts as Text, so unnamed input is code throughout. It does not pass the --as-code test
    // above, which is for FILEs.
    FormatTarget input{TargetKind::Text, {}, std::string(kStdinName), {}, {}, true};
    if (request.stdinName) {
      // Taken as that file: a component's header and description are its own.
      input.path = argumentPath(*request.stdinName);
      input.name = shownArgument(*request.stdinName);
      // With --stdin-filename Form1.frm the input is treated as a component; with a name that is
      // no component file the kind stays Text, and the name still serves for messages and for
      // finding the settings.
      if (isComponentFile(input.path)) input.kind = TargetKind::Component;
    }
    // Reads to the end of the stream before any formatting starts. Stream buffer iterators are
    // used because they skip no white space, which the formatter has to see.
    input.input.assign(std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>());
    collected.targets.push_back(std::move(input));
  }
  return collected;
}

// Adds a plain "s" for any count but one: "1 file", "0 errors".
std::string counted(size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// "kelmora: 3 files checked, 1 would change, 0 errors".
std::string summaryLine(const BatchReport& batch, FormatMode mode) {
  // Sums files and not targets, since a project is a single target: one project of three
  // components with one change gives "3 files checked, 1 would change, 0 errors".
  size_t files = 0, changed = 0, errors = 0;
  for (const TargetReport& report : batch.targets) {
    files += report.files;
    changed += report.changed;
    errors += report.errors.size();
  }
  // A run over fewer than two files has no summary; the empty string lets the caller write the
  // result without a test.
  if (files < 2) return {};
  const bool check = checks(mode);
  return "kelmora: " + counted(files, "file") + (check ? " checked, " : " formatted, ") + std::to_string(changed) +
         (check ? " would change, " : " changed, ") + counted(errors, "error") + "\n";
}

// What applies to the file: each value and where it came from, then the
// options that result, as settings-file keys.
int printConfig(const Request& request, CommandIo& io) {
  config::ConfiguredOptions configured;
  // The settings are gathered in full before anything is printed, so when they cannot be read the
  // error stands alone, without half a listing on standard output.
  try {
    configured =
        config::configuredOptions(argumentPath(*request.printConfig), {}, request.overrides, !request.noConfig);
  } catch (const std::exception& e) {
    io.err << diagnosticLine(diagnosticOf(e, {}, shownArgument(*request.printConfig)), request.errorFormat);
    return kExitFailure;
  }
  io.out << "settings for " << shownArgument(*request.printConfig) << ":\n";
  if (configured.applied.empty()) io.out << "  (none: every option as its default)\n";
  for (const config::AppliedValue& applied : configured.applied) {
    // A value without a file came from the overrides and is shown as "command line"; the others
    // show the file and line they were read from.
    const config::ConfigValue& value = applied.value;
    io.out << "  "
           << (value.file.empty() ? std::string("command line")
                                  : core::pathText(value.file) + ":" + std::to_string(value.line))
           << ": " << value.key << " = " << value.value;
    // A value that was not taken stays in the list with what its key accepts, so a mistyped
    // setting can be found here although it has no effect on the options below.
    if (!applied.taken)
      for (const config::OptionKey& key : config::optionKeys())
        if (key.key == value.key) io.out << " (not taken: " << key.key << " takes " << key.takes << ")";
    io.out << "\n";
  }
  io.out << "options:\n";
  // Goes through the whole table, so options that nothing has set appear too, with their defaults.
  for (const config::OptionKey& key : config::optionKeys())
    io.out << "  " << key.key << " = " << key.show(configured.options) << "\n";
  return kExitOk;
}

// parse() has already refused -i together with --check or --diff, so the one overlap left is
// --check with --diff, and there the diff wins.
FormatMode modeOf(const Request& request) {
  if (request.diff) return FormatMode::Diff;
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
  // Comes before the mode is looked at, so the listing needs neither -i nor --check and formats
  // nothing.
  if (request.printConfig) return printConfig(request, io);
  const FormatMode mode = modeOf(request);
  if (mode == FormatMode::Print)
    if (const std::optional<int> refused = refusePrinting(request, io)) return *refused;

  // Kept in a named object so that it stays in force until the function returns; a temporary would
  // end before the formatting began.
  const core::ScopedRecoveryNotices notices(noticesTo(io.err));
  // Writing in place, a stop request lets the file in hand finish.
  std::optional<core::ScopedStopSignals> stopSignals;
  StopRequest stopRequested;
  // In the other modes stopRequested stays empty, since no file is being written that would have
  // to be finished. The signals are taken over before the targets are collected, so a Ctrl-C
  // during a long folder walk is also seen.
  if (mode == FormatMode::InPlace) {
    stopSignals.emplace();
    stopRequested = [] { return core::ScopedStopSignals::received() != 0; };
  }
  Targets collected = collectTargets(request, io);
  // All or nothing: a single refused FILE stops the run before any of the others is formatted or
  // written.
  if (!collected.refused.empty()) {
    for (const Diagnostic& refused : collected.refused) io.err << diagnosticLine(refused, request.errorFormat);
    return kExitFailure;
  }
  // Done over the targets of all arguments together, because a folder and a file inside it can
  // both be named, and in place the same file would then be written by two threads.
  dropRepeatedFiles(collected.targets);
  engine::FormatOptions defaults;
  // --lines has no settings key, so the ranges travel in the defaults, and from there reach both
  // the shared options and those of each file.
  defaults.layout.lines = request.lines;
  // Built from the defaults and the overrides alone, with no path and no settings files; this is
  // what standard input without a name is formatted with.
  const engine::FormatOptions given = config::configuredOptions({}, defaults, request.overrides, false).options;
  // Runs on several formatting threads at once and captures by reference, so request and defaults
  // must not change after this point. Both outlive the call to formatTargets, which is where it is
  // used.
  const OptionsFor optionsFor = [&](const std::filesystem::path& file) {
    return config::configuredOptions(file, defaults, request.overrides, !request.noConfig).options;
  };
  const BatchReport batch = formatTargets(collected.targets, given, mode, request.jobs == 0 ? allCores() : request.jobs,
                                          stopRequested, &io.out, optionsFor);
  // The reports are in target order whichever thread finished first, so the output does not depend
  // on -j. A lone component being printed has already gone to io.out during formatting.
  for (const TargetReport& report : batch.targets) {
    // Quiet, --check names no file: only the errors and the exit code tell.
    if (!(request.quiet && mode == FormatMode::Check))
      io.out.write(report.out.data(), static_cast<std::streamsize>(report.out.size()));
    for (const Diagnostic& error : report.errors) io.err << diagnosticLine(error, request.errorFormat);
  }
  io.err << batch.notice;
  // Checked after the reports, so an interrupted run still shows the errors of the files it got
  // to. The signal's exit code then replaces the batch's, and no summary is printed, as its counts
  // would cover part of the files.
  if (const int signal = core::ScopedStopSignals::received(); stopSignals && signal != 0)
    return core::exitCodeForSignal(signal);
  if (mode != FormatMode::Print && !request.quiet) io.err << summaryLine(batch, mode);
  // Output that could not be delivered makes the run fail even when each file was formatted
  // without error, so a caller reading standard output does not take a cut-off result for a
  // complete one.
  if (!flushOutput(io)) return kExitFailure;
  return batch.exitCode;
}

}  // namespace kelmora::cli
