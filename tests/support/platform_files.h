#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Skips the rest of a test on Windows, saying why: for the few cases that
// exist only on POSIX systems (FIFOs, devices, ownership, modes).
#if defined(_WIN32)
#define KELMORA_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << reason
#else
#define KELMORA_POSIX_ONLY(reason) static_cast<void>(0)
#endif

namespace kelmora::testing {

// Whether the system refuses to remove a folder that holds an open file, as
// Windows does.
#if defined(_WIN32)
inline constexpr bool kOpenFileKeepsItsFolder = true;
#else
inline constexpr bool kOpenFileKeepsItsFolder = false;
#endif

// The variable that moves the user's configuration folder, and a folder for it.
#if defined(_WIN32)
inline constexpr const char* kConfigHomeVariable = "APPDATA";
inline constexpr const char* kConfigHome = "C:\\cfg-home";
#else
inline constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
inline constexpr const char* kConfigHome = "/tmp/cfg-home";
#endif

// A pipe that no one writes to: on Linux a FIFO made at dir/name, on Windows
// a named pipe (\\.\pipe\...) whose server end stays open for the rest of the
// process. Returns the path to open.
std::filesystem::path makePipe(const std::filesystem::path& dir, const std::string& name);

// A device, never a regular file: /dev/zero (which never ends) or NUL.
std::filesystem::path deviceFile();

// Marks a file with what an atomic rewrite must keep (mode 0640 on Linux, the
// hidden attribute on Windows) and tells whether the mark is still there.
void markKeptAttributes(const std::filesystem::path& path);
bool hasKeptAttributes(const std::filesystem::path& path);

// The identity of a file on its volume (inode, file index): unchanged while
// the file is not replaced.
uint64_t fileIdentity(const std::filesystem::path& path);

// Gives up root in the calling process (a child of a death test) so that
// permissions apply; false when that fails. True where there is no root.
bool giveUpRoot();

}  // namespace kelmora::testing
