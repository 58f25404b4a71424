/*
 * Checks how the configuration folder follows from XDG_CONFIG_HOME and HOME, first with values
 * passed in directly, then through the process environment.
 */
#include "platform/settings/config_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/environment.h"
#include "platform/settings/xdg_config_folder.h"

namespace kelmora::settings {
namespace {

TEST(ConfigFolder, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Only an absolute first value is taken as it is; a relative, empty or unset one falls back to
  // .config below home.
  const Case cases[] = {
      {"/x/cfg", "/home/u", "/x/cfg"},
      {"relative/cfg", "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {nullptr, "/home/u", "/home/u/.config"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(userConfigFolder(c.xdg, c.home), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  // Without a usable HOME the account's home folder is used.
  EXPECT_TRUE(userConfigFolder(nullptr, "not/absolute").is_absolute());
}

TEST(ConfigFolder, TheProductFolderIsInsideTheConfigurationFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // The text is copied before the variable changes, because a change may invalidate getenv's
  // pointer; afterwards saved only tells whether the variable was set.
  const std::string previous = saved ? saved : "";
  core::setEnvironmentVariable("XDG_CONFIG_HOME", "/tmp/kelmora-cfg");
  EXPECT_EQ(productConfigFolder(), std::filesystem::path("/tmp/kelmora-cfg/Kelmora"));
  if (saved) core::setEnvironmentVariable("XDG_CONFIG_HOME", previous.c_str());
  else core::unsetEnvironmentVariable("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kelmora::settings
