#pragma once

#include <filesystem>
#include <string>

namespace kelmora::com {

// The platform's loader of shared libraries (dlopen on Linux, LoadLibraryW on
// Windows), behind three calls so the server code above it is the same.
// Opens `path` (absolute) with every symbol resolved now; nullptr on failure,
// with the loader's message in `why`.
void* openLibrary(const std::filesystem::path& path, std::string& why);
// The address of an export, or nullptr.
void* librarySymbol(void* handle, const char* name);
void closeLibrary(void* handle);

// The full path of the loaded library that holds `address` (pass the address
// of one of its own functions), or an empty path when the loader cannot tell.
std::filesystem::path modulePath(const void* address);

}  // namespace kelmora::com
