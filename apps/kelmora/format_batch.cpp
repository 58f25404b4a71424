#include "apps/kelmora/format_batch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/kelmora/code_module_formatting.h"
#include "apps/kelmora/command.h"
#include "apps/kelmora/component_file.h"
#include "apps/kelmora/parallel_for.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "ide/vb_project.h"
#include "platform/core/file_io.h"
#include "platform/core/path_text.h"
#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNothingWritten =
    "kelmora: no file was written, since not every file could be loaded\n";
constexpr std::string_view kProjectNotPrinted = "a project is formatted with -i or --check";

struct TargetRun {
  TargetReport report;
  bool loadFailed = false;
  std::function<void()> save;  // writes what formatting changed
};

void fail(TargetReport& report, std::string message) {
  report.err += message;
  report.err += '\n';
  report.exitCode = std::max(report.exitCode, kExitFailure);
}

// The model's description, under the name the reports give the target: its
// own "File.frm, line N: " gets the path the user knows.
void failToLoad(TargetRun& run, const FormatTarget& target, const std::exception& e) {
  std::string description = core::describe(e);
  const std::string leaf = core::pathText(target.path.filename());
  if (!leaf.empty() && description.starts_with(leaf + ", line "))
    description.replace(0, leaf.size(), target.name);
  else if (description.find(target.name) == std::string::npos)
    description = target.name + ": " + description;
  fail(run.report, "kelmora: " + description);
  run.loadFailed = true;
}

void failToFormat(TargetReport& report, std::string_view name, const std::exception& e) {
  std::string message = "kelmora: " + std::string(name) + ": " + core::describe(e);
  if (const auto* error = dynamic_cast<const core::RuntimeError*>(&e))
    message += " (run-time error " + std::to_string(error->Number()) + ")";
  fail(report, std::move(message));
}

void reportErrors(TargetReport& report, std::string_view name,
                  const std::vector<FormatError>& errors, const std::vector<int32_t>& fileLines) {
  for (const FormatError& error : errors) {
    const auto at = static_cast<size_t>(error.line - 1);
    const int32_t line = at < fileLines.size() ? fileLines[at] : error.line;
    fail(report, std::string(name) + ":" + std::to_string(line) + ": " + error.entry);
  }
}

void nameChanged(TargetReport& report, std::string_view name) {
  report.out += name;
  report.out += '\n';
  report.exitCode = std::max(report.exitCode, kExitDiffers);
}

bool hasCodeModule(int32_t type) {
  return type != ide::kResFile && type != ide::kRelatedDocument;
}

// Formats the code module of a loaded component; returns whether its code
// changed. Errors are reported under `name` and leave the module as it was.
bool formatComponent(ide::VBComponent& component, std::string_view name,
                     const FormatOptions& options, TargetReport& report) {
  try {
    const CodeModuleFormat result = formatCodeModule(*component.CodeModule(), options);
    if (!result.errors.empty()) reportErrors(report, name, result.errors, fileLinesOfCode(component));
    return result.changed;
  } catch (const std::exception& e) {
    failToFormat(report, name, e);
    return false;
  }
}

// A member file under the name of the folder the project was named by.
std::string memberName(const FormatTarget& project, const std::string& file) {
  const fs::path folder = fs::absolute(project.path).lexically_normal().parent_path();
  const fs::path relative = core::pathFromText(file).lexically_relative(folder);
  if (relative.empty()) return file;
  return core::pathText((project.path.parent_path() / relative).lexically_normal());
}

TargetRun runText(const FormatTarget& target, const FormatOptions& options, FormatMode mode) {
  TargetRun run;
  std::string read;
  const std::string& input = target.path.empty() ? target.input : read;
  try {
    if (!target.path.empty()) read = core::readFileBytes(target.path);
    requireModuleText(input);
  } catch (const std::exception& e) {
    failToLoad(run, target, e);
    return run;
  }
  FormattedModule formatted;
  try {
    formatted = formatModule(input, options);
  } catch (const std::exception& e) {
    failToFormat(run.report, target.name, e);
    return run;
  }
  if (!formatted.errors.empty()) {
    reportErrors(run.report, target.name, formatted.errors, {});
    return run;
  }
  const bool changed = formatted.text != input;
  if (mode == FormatMode::Print) run.report.out = std::move(formatted.text);
  if (mode == FormatMode::Check && changed) nameChanged(run.report, target.name);
  if (mode == FormatMode::InPlace && changed)
    run.save = [path = target.path, text = std::move(formatted.text)] {
      core::writeFileAtomically(path, text);
    };
  return run;
}

TargetRun runComponent(const FormatTarget& target, const FormatOptions& options, FormatMode mode) {
  TargetRun run;
  std::shared_ptr<ide::VBComponent> component;
  try {
    component = ide::loadComponentFile(target.path);
  } catch (const std::exception& e) {
    failToLoad(run, target, e);
    return run;
  }
  const bool changed = formatComponent(*component, target.name, options, run.report);
  if (run.report.exitCode == kExitFailure) return run;
  if (mode == FormatMode::Print) run.report.out = componentFileBytes(*component);
  if (mode == FormatMode::Check && changed) nameChanged(run.report, target.name);
  if (mode == FormatMode::InPlace && changed) run.save = [component] { component->Save(); };
  return run;
}

TargetRun runProject(const FormatTarget& target, const FormatOptions& options, FormatMode mode) {
  TargetRun run;
  if (mode == FormatMode::Print) {
    fail(run.report, "kelmora: " + target.name + ": " + std::string(kProjectNotPrinted));
    return run;
  }
  std::shared_ptr<ide::VBProject> project;
  try {
    project = ide::loadProject(target.path);
  } catch (const std::exception& e) {
    failToLoad(run, target, e);
    return run;
  }
  const std::shared_ptr<ide::VBComponents> components = project->VBComponents();
  bool changed = false;
  for (int32_t i = 1; i <= components->Count(); ++i) {
    const std::shared_ptr<ide::VBComponent> component = components->Item(i);
    if (!hasCodeModule(component->Type())) continue;
    const std::string name = memberName(target, component->FileName());
    if (!formatComponent(*component, name, options, run.report)) continue;
    changed = true;
    if (mode == FormatMode::Check) nameChanged(run.report, name);
  }
  // Saving writes only the components whose code changed; the project file stays.
  if (mode == FormatMode::InPlace && changed) run.save = [project] { project->Save(); };
  return run;
}

TargetRun runTarget(const FormatTarget& target, const FormatOptions& options, FormatMode mode) {
  switch (target.kind) {
    case TargetKind::Text:
      return runText(target, options, mode);
    case TargetKind::Component:
      return runComponent(target, options, mode);
    case TargetKind::Project:
      return runProject(target, options, mode);
    case TargetKind::Unreadable:
      break;
  }
  TargetRun run;
  fail(run.report, "kelmora: " + target.failure);
  run.loadFailed = true;
  return run;
}

}  // namespace

BatchReport formatTargets(const std::vector<FormatTarget>& targets, const FormatOptions& options,
                          FormatMode mode, unsigned threads) {
  std::vector<TargetRun> runs(targets.size());
  parallelFor(targets.size(), threads, [&](size_t i) {
    try {
      runs[i] = runTarget(targets[i], options, mode);
    } catch (const std::exception& e) {
      failToFormat(runs[i].report, targets[i].name, e);
    }
  });

  BatchReport batch;
  const bool allLoaded =
      std::none_of(runs.begin(), runs.end(), [](const TargetRun& run) { return run.loadFailed; });
  const bool anySave =
      std::any_of(runs.begin(), runs.end(), [](const TargetRun& run) { return bool(run.save); });
  if (allLoaded) {
    parallelFor(runs.size(), threads, [&](size_t i) {
      if (!runs[i].save) return;
      try {
        runs[i].save();
      } catch (const std::exception& e) {
        fail(runs[i].report, "kelmora: " + core::describe(e));
      }
    });
  } else if (anySave) {
    batch.notice = kNothingWritten;
  }

  batch.targets.reserve(runs.size());
  for (TargetRun& run : runs) {
    batch.exitCode = std::max(batch.exitCode, run.report.exitCode);
    batch.targets.push_back(std::move(run.report));
  }
  return batch;
}

}  // namespace kelmora::cli
