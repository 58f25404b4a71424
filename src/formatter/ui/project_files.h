#pragma once

#include <filesystem>

namespace kelmora::ide {
class VBProject;
}

namespace kelmora::formatter {

// Whether `target` is one of the project's own files: the project file, a
// component's file, or the binary file that keeps a designer's pictures
// beside it (Form1.frm -> Form1.frx). Links and other names of the same
// file count as that file.
bool isFileOfProject(ide::VBProject& project, const std::filesystem::path& target);

}  // namespace kelmora::formatter
