/*
 * Runs isDeviceName over a table of paths with the expected answers. On Windows the name decides,
 * even in a folder that does not exist; elsewhere it is what the path leads to, so "NUL" is an
 * ordinary name there.
 */
#include "platform/core/device_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::core {
namespace {

using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

TEST(DeviceName, TellsDevicesFromFiles) {
  TempDir dir;
  writeFixture(dir / "file.txt", "x");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    bool device;
  };
#if defined(_WIN32)
  // The reserved names in any letter case, with an extension, in a folder.
  const Case cases[] = {
      {"NUL", true},           {"nul", true},          {"CON", true},
      {"Aux.txt", true},       {dir / "PRN.h", true},  {dir / "missing" / "COM1", true},
      {"LPT9.log", true},      {"NULL", false},        {"NULx.txt", false},
      {"COM0x", false},        {dir / "file.txt", false}, {dir / "folder", false},
      {dir / "missing.txt", false}, {"\\\\.\\C:\\x.txt", false},
  };
#else
  // Links are followed: null.txt counts as a device despite its plain name, and file-link.txt does
  // not. The relative target is resolved from the link's own folder.
  std::filesystem::create_symlink("/dev/null", dir / "null.txt");
  std::filesystem::create_symlink("file.txt", dir / "file-link.txt");
  // A pipe is no regular file, but it must not be taken for a device either.
  kelmora::testing::makePipe(dir.path(), "pipe");
  const Case cases[] = {
      {"/dev/null", true},          {"/dev/zero", true},        {dir / "null.txt", true},
      {dir / "file.txt", false},    {dir / "file-link.txt", false}, {dir / "folder", false},
      {dir / "pipe", false},        {dir / "missing.txt", false}, {"NUL", false},
  };
#endif
  for (const Case& c : cases) EXPECT_EQ(isDeviceName(c.path), c.device) << c.path;
}

}  // namespace
}  // namespace kelmora::core
