#include "apps/kelmora/format_batch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "apps/kelmora/code_line_ranges.h"
#include "apps/kelmora/code_module_formatting.h"
#include "apps/kelmora/command.h"
#include "apps/kelmora/component_code_source.h"
#include "apps/kelmora/component_file.h"
#include "apps/kelmora/component_header.h"
#include "apps/kelmora/component_printing.h"
#include "apps/kelmora/output_text.h"
#include "apps/kelmora/parallel_for.h"
#include "apps/kelmora/unified_diff.h"
#include "ide/component_text.h"
#include "ide/line_text.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"
#include "platform/core/same_file.h"

namespace kelmora::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProjectNotPrinted = "a project is formatted with -i or --check";
constexpr std::string_view kChanged = "changed while formatting; not written";
constexpr std::string_view kChangedWhileWriting = "changed while formatting; the other change is in ";
constexpr std::string_view kInterrupted = "kelmora: interrupted; the files not yet written are as they were\n";

void fail(TargetReport& report, Diagnostic diagnostic) {
  report.errors.push_back(std::move(diagnostic));
  report.exitCode = std::max(report.exitCode, kExitFailure);
}

// The error, when it is at a line of `file` itself.
const core::RuntimeError* atLineOf(const std::exception& e, const fs::path& file) {
  const auto* error = dynamic_cast<const core::RuntimeError*>(&e);
  if (error == nullptr || !error->Line() || error->File() != core::pathText(file.filename())) return nullptr;
  return error;
}

// The model's error under the name the reports give the target: a line of
// its own file is given under the path the user knows.
void failToLoad(TargetReport& report, const fs::path& path, const std::string& name, const std::exception& e) {
  fail(report, diagnosticOf(e, core::pathText(path.filename()), name));
}

void failToFormat(TargetReport& report, const std::string& name, const std::exception& e) {
  std::string text = core::describe(e);
  if (const auto* error = dynamic_cast<const core::RuntimeError*>(&e))
    text += " (run-time error " + std::to_string(error->Number()) + ")";
  fail(report, {name, std::nullopt, std::move(text)});
}

// The conflict file as the user would name it: beside the name given, when
// that is where it is.
std::string conflictName(std::string_view name, const fs::path& conflict) {
  const fs::path given = core::pathFromText(name);
  const fs::path folder = given.parent_path().empty() ? fs::path(".") : given.parent_path();
  if (!core::sameFile(folder, conflict.parent_path())) return core::pathText(conflict);
  return core::pathText(given.parent_path() / conflict.filename());
}

// Runs a write; returns whether it wrote. A file another program changed
// meanwhile is refused in the words the user knows; one it changed while
// the write replaced it is written, and its other change kept beside it.
bool save(TargetReport& report, const std::string& name, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const core::FileConflictError& e) {
    fail(report, {name, std::nullopt, std::string(kChangedWhileWriting) + conflictName(name, e.conflict())});
    return true;
  } catch (const core::FileChangedError&) {
    fail(report, {name, std::nullopt, std::string(kChanged)});
  } catch (const std::exception& e) {
    fail(report, diagnosticOf(e, {}, name));
  }
  return false;
}

void reportErrors(TargetReport& report, const std::string& name, const std::vector<engine::FormatError>& errors,
                  const std::vector<int32_t>& fileLines) {
  for (const engine::FormatError& error : errors) {
    const auto at = static_cast<size_t>(error.line - 1);
    const int32_t line = at < fileLines.size() ? fileLines[at] : error.line;
    fail(report, {name, static_cast<size_t>(line), error.entry});
  }
}

// A file that would change: named, or in Diff mode its change shown.
void tellChanged(TargetReport& report, FormatMode mode, const std::string& name, std::string_view before,
                 std::string_view after) {
  if (mode == FormatMode::Diff) {
#ifdef _WIN32
    std::string diffName = name;
    std::replace(diffName.begin(), diffName.end(), '\\', '/');  // patch and git read '/' between folders
#else
    const std::string& diffName = name;
#endif
    report.out += unifiedDiff(diffName, before, after);
  } else {
    report.out += name;
    report.out += '\n';
  }
  ++report.changed;
  report.exitCode = std::max(report.exitCode, kExitDiffers);
}

// Formats the code module of a loaded component; returns whether its code
// changed. Errors are reported under `name` and leave the module as it was.
bool formatComponent(ide::VBComponent& component, const std::string& name, const engine::FormatOptions& options,
                     TargetReport& report) {
  try {
    const CodeModuleFormat result =
        formatCodeModule(*component.CodeModule(),
                         options.layout.lines.empty() ? options : withCodeRanges(options, fileLinesOfCode(component)));
    if (!result.errors.empty()) reportErrors(report, name, result.errors, fileLinesOfCode(component));
    return result.changed;
  } catch (const std::exception& e) {
    failToFormat(report, name, e);
    return false;
  }
}

// A member file under the name of the folder the project was named by.
std::string memberName(const FormatTarget& project, const fs::path& file) {
  // For "proj/App.vbp" named from /w, the folder is /w/proj; the member /w/proj/sub/A.bas is then
  // "sub/A.bas" relative to it and is reported as "proj/sub/A.bas". No relative path exists
  // between different drives, so such a member keeps its full path.
  const fs::path folder = fs::absolute(project.path).lexically_normal().parent_path();
  const fs::path relative = file.lexically_relative(folder);
  if (relative.empty()) return core::pathText(file);
  return core::pathText((project.path.parent_path() / relative).lexically_normal());
}

// Everything one target needs while it runs: how, and whether to go on.
struct Run {
  const engine::FormatOptions& options;
  FormatMode mode;
  const StopRequest& stopRequested;
  std::ostream* printTo;
  const OptionsFor& optionsFor;

  bool stopped() const { return stopRequested && stopRequested(); }
  engine::FormatOptions optionsOf(const fs::path& file) const {
    return optionsFor && !file.empty() ? optionsFor(file) : options;
  }
};

void runText(const FormatTarget& target, const Run& run, TargetReport& report) {
  ++report.files;
  core::FileSnapshot read;
  const std::string& input = target.standardInput ? target.input : read.bytes;
  try {
    if (!target.standardInput) read = core::readFileSnapshot(target.path);
    requireModuleText(input);
  } catch (const std::exception& e) {
    failToLoad(report, target.path, target.name, e);
    return;
  }
  FormattedModule formatted;
  try {
    formatted = formatModule(input, run.optionsOf(target.path));
  } catch (const std::exception& e) {
    failToFormat(report, target.name, e);
    return;
  }
  if (!formatted.errors.empty()) {
    reportErrors(report, target.name, formatted.errors, {});
    return;
  }
  const bool changed = formatted.text != input;
  if (run.mode == FormatMode::Print) report.out = std::move(formatted.text);
  if (checks(run.mode) && changed) tellChanged(report, run.mode, target.name, input, formatted.text);
  if (run.mode != FormatMode::InPlace || !changed || run.stopped()) return;
  if (save(report, target.name, [&] { core::writeFileAtomically(target.path, formatted.text, read); }))
    ++report.changed;
}

// Printing needs no model: the code is formatted straight from the file's
// bytes and printed from them. Returns false for a file whose code hides
// member attributes: the model puts those back after their members.
bool printComponentFile(const fs::path& path, const std::string* input, const std::string& name, const Run& run,
                        TargetReport& report) {
  std::string bytes;
  ide::ComponentLayout layout;
  try {
    bytes = input != nullptr ? *input : core::readFileBytes(path);
    layout = headerLayout(bytes, core::pathText(path.filename()));
  } catch (const std::exception& e) {
    failToLoad(report, path, name, e);
    return true;
  }
  if (layout.hidesAttributes) return false;
  const std::string_view prefix = std::string_view(bytes).substr(0, layout.codeBegin);
  ComponentCodeSource source(std::string_view(bytes).substr(layout.codeBegin));
  const auto headerLines = static_cast<int32_t>(ide::lineSpans(prefix).size());
  engine::FormattedLines formatted;
  try {
    formatted = engine::formatLines(source, withCodeRanges(run.optionsOf(path), headerLines));
  } catch (const std::exception& e) {
    // Without the hidden attribute lines the model's run may go otherwise.
    if (source.hidesAttributes()) return false;
    failToFormat(report, name, e);
    return true;
  }
  if (source.hidesAttributes()) return false;
  if (!formatted.errors.empty()) {
    for (engine::FormatError& error : formatted.errors) error.line += headerLines;
    reportErrors(report, name, formatted.errors, {});
    return true;
  }
  if (run.printTo == nullptr) {
    OutputText out(report.out);
    report.out.reserve(prefix.size() + formatted.lines.textBytes() +
                       (formatted.lines.size() + 1) * layout.format.eol.size() + 1);
    printComponent(prefix, layout.format, formatted.lines, out);
    return true;
  }
  OutputText out(report.out, *run.printTo);
  printComponent(prefix, layout.format, formatted.lines, out);
  out.flush();
  return true;
}

// No covers a file with nothing to write as well as one that failed before its write; only an
// attempted write gives Written or Failed.
enum class Saved { No, Written, Failed };

using LoadFailure = std::function<void(const std::exception& e)>;

// Loads, formats and (in place) saves one component file; given `input`,
// those are the file's bytes, never written back.
Saved runComponentFile(const fs::path& path, const std::string* input, const std::string& name, const Run& run,
                       TargetReport& report, const LoadFailure& loadFailed) {
  ++report.files;
  if (run.mode == FormatMode::Print && printComponentFile(path, input, name, run, report)) return Saved::No;
  std::shared_ptr<ide::VBComponent> component;
  try {
    component = input != nullptr ? ide::loadComponentText(path, *input) : ide::loadComponentFile(path);
  } catch (const std::exception& e) {
    loadFailed(e);
    return Saved::No;
  }
  const size_t errorsBefore = report.errors.size();
  const bool changed = formatComponent(*component, name, run.optionsOf(path), report);
  if (report.errors.size() != errorsBefore) return Saved::No;
  if (run.mode == FormatMode::Print) report.out = componentFileBytes(*component);
  if (checks(run.mode) && changed) {
    try {
      // What the file holds, which may differ from the model's reading of it (a stray line break).
      const std::string before = input != nullptr ? *input : core::readFileBytes(path);
      tellChanged(report, run.mode, name, before, componentFileBytes(*component));
    } catch (const std::exception& e) {
      failToLoad(report, path, name, e);
    }
  }
  if (run.mode != FormatMode::InPlace || !changed || run.stopped()) return Saved::No;
  if (!save(report, name, [&] { component->Save(); })) return Saved::Failed;
  ++report.changed;
  return Saved::Written;
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// The members of a project are files of their own: one that cannot be
// loaded or written leaves the others to be formatted and written. When
// saving failed, the files written and those not are named.
void runProject(const FormatTarget& target, const Run& run, TargetReport& report) {
  if (run.mode == FormatMode::Print) {
    fail(report, {target.name, std::nullopt, std::string(kProjectNotPrinted)});
    return;
  }
  std::vector<ide::MemberFile> members;
  try {
    members = ide::listMemberFiles(target.path);
  } catch (const std::exception& e) {
    failToLoad(report, target.path, target.name, e);
    return;
  }
  std::vector<std::string> written, notWritten;
  std::set<fs::path> seen;
  for (const ide::MemberFile& member : members) {
    if (member.failure) {
      failToLoad(report, target.path, target.name, *member.failure);
      continue;
    }
    if (!seen.insert(member.path).second) continue;
    const std::string name = memberName(target, member.path);
    // A member that cannot be read is the project's line at fault; one that
    // is no component file tells its own line.
    const Saved saved = runComponentFile(member.path, nullptr, name, run, report, [&](const std::exception& e) {
      if (atLineOf(e, member.path) != nullptr)
        fail(report, diagnosticOf(e, core::pathText(member.path.filename()), name));
      else fail(report, {target.name, member.line, textNaming(e, name)});
    });
    if (saved == Saved::Written) written.push_back(name);
    if (saved == Saved::Failed) notWritten.push_back(name);
  }
  if (!notWritten.empty())
    fail(report,
         {target.name, std::nullopt, "written: " + joinNames(written) + "; not written: " + joinNames(notWritten)});
}

void runTarget(const FormatTarget& target, const Run& run, TargetReport& report) {
  switch (target.kind) {
    case TargetKind::Text: return runText(target, run, report);
    case TargetKind::Component:
      runComponentFile(target.path, target.standardInput ? &target.input : nullptr, target.name, run, report,
                       [&](const std::exception& e) { failToLoad(report, target.path, target.name, e); });
      return;
    case TargetKind::Project: return runProject(target, run, report);
    case TargetKind::Unreadable: break;
  }
  fail(report, {target.name, std::nullopt, target.failure});
}

}  // namespace

BatchReport formatTargets(const std::vector<FormatTarget>& targets, const engine::FormatOptions& options,
                          FormatMode mode, unsigned threads, const StopRequest& stopRequested, std::ostream* printTo,
                          const OptionsFor& optionsFor) {
  // Printed straight to the stream only while the order of the files cannot mix.
  const bool streams = mode == FormatMode::Print && targets.size() == 1;
  const Run run{options, mode, stopRequested, streams ? printTo : nullptr, optionsFor};
  BatchReport batch;
  batch.targets.resize(targets.size());
  parallelFor(targets.size(), threads, [&](size_t i) {
    if (run.stopped()) return;
    try {
      runTarget(targets[i], run, batch.targets[i]);
    } catch (const std::exception& e) {
      failToFormat(batch.targets[i], targets[i].name, e);
    }
  });
  if (run.stopped()) batch.notice = kInterrupted;
  for (const TargetReport& report : batch.targets) batch.exitCode = std::max(batch.exitCode, report.exitCode);
  return batch;
}

}  // namespace kelmora::cli
