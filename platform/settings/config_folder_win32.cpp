#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "platform/core/runtime_error.h"
#include "platform/settings/config_folder.h"

namespace kelmora::settings {

namespace {

// The roaming application-data folder: %APPDATA% when it names an absolute
// path (so a test or a portable setup can move it), else the shell's own.
std::filesystem::path appDataFolder() {
  if (const wchar_t* named = ::_wgetenv(L"APPDATA"); named && named[0] != L'\0') {
    const std::filesystem::path folder(named);
    if (folder.is_absolute()) return folder;
  }
  PWSTR known = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known))) folder = known;
  ::CoTaskMemFree(known);
  return folder;
}

}  // namespace

std::filesystem::path productConfigFolder() {
  const std::filesystem::path folder = appDataFolder();
  if (folder.empty())
    throw core::RuntimeError(core::err::kPathNotFound, "No application data folder for the user's settings");
  return folder / kProductFolder;
}

}  // namespace kelmora::settings
