/*
 * Finds the folder for a user's settings: the environment is asked first, then the account
 * database, and an error is raised when neither names an absolute path.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/runtime_error.h"
#include "platform/settings/config_folder.h"
#include "platform/settings/xdg_config_folder.h"

namespace kelmora::settings {

namespace {

std::filesystem::path accountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result || !result->pw_dir ||
      result->pw_dir[0] != '/')
    return {};
  // pw_dir points into `buffer`, so the returned path copies it.
  return result->pw_dir;
}

}  // namespace

std::filesystem::path userConfigFolder(const char* xdgConfigHome, const char* home) {
  // Empty or relative values are passed over: "conf" with a home of /home/u gives /home/u/.config.
  if (xdgConfigHome && xdgConfigHome[0] == '/') return xdgConfigHome;
  if (home && home[0] == '/') return std::filesystem::path(home) / ".config";
  const std::filesystem::path account = accountHome();
  if (account.empty()) throw core::RuntimeError(core::err::kPathNotFound, "No home folder for the user's settings");
  return account / ".config";
}

std::filesystem::path productConfigFolder() {
  return userConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")) / kProductFolder;
}

}  // namespace kelmora::settings
