#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/environment.h"
#include "platform/settings/config_folder.h"

namespace kelmora::settings {
namespace {

TEST(ConfigFolder, TheProductFolderIsInsideTheApplicationDataFolder) {
  const char* saved = std::getenv("APPDATA");
  const std::string previous = saved ? saved : "";
  core::setEnvironmentVariable("APPDATA", "C:\\Users\\u\\AppData\\Roaming");
  EXPECT_EQ(productConfigFolder(), std::filesystem::path("C:\\Users\\u\\AppData\\Roaming\\Kelmora"));
  // A relative value is no folder of the user's: the shell's own is used.
  core::setEnvironmentVariable("APPDATA", "relative");
  EXPECT_TRUE(productConfigFolder().is_absolute());
  EXPECT_EQ(productConfigFolder().filename(), "Kelmora");
  core::setEnvironmentVariable("APPDATA", previous);
}

}  // namespace
}  // namespace kelmora::settings
