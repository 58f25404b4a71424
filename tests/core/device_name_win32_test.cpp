#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/device_name.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// The names Windows keeps for its devices, and names that only look like them.
TEST(DeviceName, TellsTheSystemsDeviceNamesFromFiles) {
  TempDir dir;
  writeFixture(dir / "file.txt", "x");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    bool device;
  };
  // The reserved names in any letter case, with an extension, in a folder.
  const Case cases[] = {
      {"NUL", true},
      {"nul", true},
      {"CON", true},
      {"Aux.txt", true},
      {dir / "PRN.h", true},
      {dir / "missing" / "COM1", true},
      {"LPT9.log", true},
      {"NULL", false},
      {"NULx.txt", false},
      {"COM0x", false},
      {dir / "file.txt", false},
      {dir / "folder", false},
      {dir / "missing.txt", false},
      {"\\\\.\\C:\\x.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDeviceName(c.path), c.device) << c.path;
}

}  // namespace
}  // namespace kelmora::core
