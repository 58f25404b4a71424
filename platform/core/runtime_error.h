#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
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
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int32_t number, std::string description);

  int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  int32_t number_;
  std::string description_;
};

// The run-time error for an operating-system failure on `path`: the number
// that the handlers expect and the system's own text for errno.
RuntimeError fileError(int errnoValue, const std::string& path);

// The same for an error the standard library reports (std::filesystem): its
// portable errno condition, so both platforms give the same numbers and words.
RuntimeError fileError(const std::error_code& error, const std::string& path);

// The description shown for any exception caught at a handler's edge.
std::string describe(const std::exception& e);

}  // namespace kelmora::core
