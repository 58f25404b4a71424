#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/errno_text.h"

namespace kelmora::core {

namespace {

// The C runtime of Windows words some of these differently; users and tests
// see the same descriptions as on Linux.
constexpr std::array<std::pair<int, std::string_view>, 14> kTexts = {{
    {ENOENT, "No such file or directory"},
    {ENOTDIR, "Not a directory"},
    {EACCES, "Permission denied"},
    {EPERM, "Operation not permitted"},
    {EROFS, "Read-only file system"},
    {ENOSPC, "No space left on device"},
    {EEXIST, "File exists"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files in system"},
    {EISDIR, "Is a directory"},
    {ENAMETOOLONG, "File name too long"},
    {ENOMEM, "Cannot allocate memory"},
    {EIO, "Input/output error"},
    {EINVAL, "Invalid argument"},
}};

}  // namespace

std::string errnoText(int errnoValue) {
  for (const auto& [number, text] : kTexts)
    if (number == errnoValue) return std::string(text);
  return std::strerror(errnoValue);
}

}  // namespace kelmora::core
