#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora::cli {

enum class TargetKind {
  Text,        // standard input, or a file of another extension: all of it is code
  Component,   // a .bas .cls .frm .ctl .pag .dob .dsr file: its code module
  Project,     // a .vbp file: every code module of its project
  Unreadable,  // a folder that could not be listed
};

// One unit of work of `kelmora format`: formatted on a thread of its own.
struct FormatTarget {
  TargetKind kind = TargetKind::Text;
  std::filesystem::path path;  // empty for standard input without a name
  std::string name;            // as the reports name it
  std::string input;           // the bytes of standard input
  std::string failure;         // why an unreadable folder could not be listed
  bool standardInput = false;  // `input` holds the file's bytes: nothing is read from `path`
};

// Why a file of another extension is refused unless taken as code.
inline constexpr std::string_view kNotVb6File = "not a VB6 file (.bas .cls .frm .ctl .pag .dob .dsr .vbp)";

// Extensions are matched without regard to case.
bool isProjectFile(const std::filesystem::path& path);
bool isComponentFile(const std::filesystem::path& path);

// What a FILE argument (command-line text, see argument_text.h) stands for:
// a folder gives every component file below it (its subfolders too, but not
// linked ones) in sorted order, or one Unreadable target; .vbp files in it
// are left out, since their components are found as files. A path that is
// no folder is one target by its extension. A folder without component
// files gives none.
// A folder's walk leaves out what the --exclude globs `excludes` (on the
// path from the folder) and the nearest .kelmoraignore at or above it leave
// out; a folder left out is not entered.
std::vector<FormatTarget> targetsOf(std::string_view argument, const std::vector<std::string>& excludes = {});

// Each file once: a component file that a project among the targets lists,
// or that an earlier target already is, is left to that one, so a diff
// never holds a file twice.
void dropRepeatedFiles(std::vector<FormatTarget>& targets);

}  // namespace kelmora::cli
