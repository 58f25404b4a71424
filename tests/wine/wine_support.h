#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/windows_sdk.h"

namespace kelmora::wine {

// A folder name that code page 1252 spells and UTF-8 would not: "é" and "€"
// are its bytes 0xE9 and 0x80 (cmake/wine-run.sh pins the prefix's locale).
// The IDE, a program of the code page, takes and gives such names as the
// system's text.
inline const std::wstring kCodePageFolder = L"Caf\u00e9 \u20ac";
inline const std::string kCodePageFolderText = "Caf\xE9 \x80";

// The Windows form of a path the build gave as a host path: under Wine the
// host's root is drive Z:.
std::filesystem::path windowsPath(const std::string& buildPath);

// Runs a program with the arguments (each quoted) and waits for it; its exit code.
int runProgram(const std::filesystem::path& program, const std::vector<std::wstring>& args);

// The string value `name` ("" for the default) of a registry key, or nothing.
std::optional<std::wstring> registryString(HKEY root, const std::wstring& key, const std::wstring& name = L"");
std::optional<uint32_t> registryDword(HKEY root, const std::wstring& key, const std::wstring& name);
bool registryKeyExists(HKEY root, const std::wstring& key);

// The test's single-threaded apartment.
class ComApartment {
 public:
  ComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComApartment() { ::CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

// The add-in library and the command line of this build, and the library
// registered with the system's regsvr32 (in the test's Wine prefix).
std::filesystem::path addInLibrary();
std::filesystem::path kelmoraProgram();
int regsvr32(bool unregister);

// kelmora.exe index on the fixture project in `folder`, with the mapping
// module and the folder's exclude.txt, as the indexer's roads are checked
// against it: its exit code.
int indexWithKelmora(const std::filesystem::path& folder);

}  // namespace kelmora::wine
