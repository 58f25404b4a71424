#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kelmora::core {

// Run-time error numbers as the system's handlers know them.
namespace err {
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kObjectVariableNotSet = 91;
inline constexpr int32_t kBadFileName = 52;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kBadFileMode = 54;
inline constexpr int32_t kFileAlreadyOpen = 55;
inline constexpr int32_t kDeviceIo = 57;
inline constexpr int32_t kFileAlreadyExists = 58;
inline constexpr int32_t kDiskFull = 61;
inline constexpr int32_t kInputPastEnd = 62;
inline constexpr int32_t kTooManyFiles = 67;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kInvalidPropertyValue = 380;
inline constexpr int32_t kCancel = 32755;  // common dialog: the user cancelled
}  // namespace err

// The one error type of the system: a run-time error with a number and a
// description, raised by every layer and trapped by the command handlers.
// An error about a file carries the file, one at a line of it the line too,
// so that a reporter names them its own way; describe() and what() give the
// whole message ("FILE, line N: description").
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int32_t number, std::string description);
  // The error at line `line` (from 1) of `file`, which names the file as
  // messages give it.
  RuntimeError(int32_t number, std::string description, std::string file, size_t line);

  int32_t Number() const { return number_; }
  // The error's own words, without its place.
  const std::string& Description() const { return description_; }
  // The file the error is about, when it is about one. A file error's
  // description names the file itself, in the system's words ("Permission
  // denied: FILE"); only an error at a line has its place put before it.
  const std::optional<std::string>& File() const { return file_; }
  std::optional<size_t> Line() const { return line_; }

 private:
  friend RuntimeError fileError(int errnoValue, const std::string& path);
  int32_t number_;
  std::string description_;
  std::optional<std::string> file_;
  std::optional<size_t> line_;
};

// The run-time error for an operating-system failure on `path`: the number
// that the handlers expect and the system's own text for errno, about the
// file `path`.
RuntimeError fileError(int errnoValue, const std::string& path);

// The same for an error the standard library reports (std::filesystem): its
// portable errno condition, so both platforms give the same numbers and words.
RuntimeError fileError(const std::error_code& error, const std::string& path);

// The description shown for any exception caught at a handler's edge: a
// run-time error's with its place before it.
std::string describe(const std::exception& e);

// How a message puts an error's place before its description:
// "FILE, line N: description", with `file` naming the file.
std::string placedText(std::string_view file, size_t line, std::string_view description);

}  // namespace kelmora::core
