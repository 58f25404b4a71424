#pragma once

#include <filesystem>
#include <string>

namespace kelmora::ide::late {

// A path as the IDE's object model takes a file name: the system's text (the
// ANSI code page on Windows), exactly. A name that the code page cannot
// spell is no name the IDE could open or write: error 52.
std::string fileNameText(const std::filesystem::path& path);

}  // namespace kelmora::ide::late
