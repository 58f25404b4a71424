// `kelmora format` as a process: its standard output failing, and stop
// signals while it writes files in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/kelmora_process.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFlat = "Attribute VB_Name = \"M\"\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n";
const std::string kFormatted = "Attribute VB_Name = \"M\"\r\nSub A()\r\n  x = 1\r\nEnd Sub\r\n";

TEST(FormatProcess, AFailingStandardOutputIsAnError) {
  TempDir dir;
  writeFixture(dir / "M.bas", kFlat);
  const struct {
    const char* name;
    int out;  // -1: closed
    std::string err;
  } cases[] = {
      {"/dev/full", ::open("/dev/full", O_WRONLY), "kelmora: cannot write standard output: No space left on device\n"},
      {"closed", -1, "kelmora: cannot write standard output: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    const pid_t pid = startKelmora(dir, {"format", "M.bas"}, c.out, dir / "err");
    EXPECT_EQ(exitCodeOf(pid), 2) << c.name;
    EXPECT_EQ(slurp(dir / "err"), c.err) << c.name;
    if (c.out >= 0) ::close(c.out);
  }
  EXPECT_EQ(slurp(dir / "M.bas"), kFlat);
}

// Many files, stopped once the first were written: the file in hand is
// finished, nothing else is written, no temporary file stays.
TEST(FormatProcess, StopSignalsDuringInPlaceLeaveEveryFileWhole) {
  constexpr int kFiles = 3000;
  for (const auto& [signal, exitCode] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    TempDir dir;
    for (int i = 0; i < kFiles; ++i) writeFixture(dir / "src" / ("M" + std::to_string(10000 + i) + ".bas"), kFlat);
    const int devNull = ::open("/dev/null", O_WRONLY);
    const pid_t pid = startKelmora(dir, {"format", "-i", "src"}, devNull, dir / "err");
    ::close(devNull);
    // Folders are formatted in sorted order: wait for one of the first files.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const fs::path first = dir / "src" / "M10000.bas";
    while (slurp(first) == kFlat && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(pid, signal);
    EXPECT_EQ(exitCodeOf(pid), exitCode) << "signal " << signal;
    EXPECT_EQ(slurp(dir / "err"),
              "kelmora: interrupted; the files not yet written are as they were\n");
    int formatted = 0;
    for (const auto& entry : fs::directory_iterator(dir / "src")) {
      ASSERT_TRUE(entry.path().filename().string().starts_with("M")) << entry.path();
      const std::string bytes = slurp(entry.path());
      if (bytes == kFormatted) ++formatted;
      else EXPECT_EQ(bytes, kFlat) << entry.path();
    }
    EXPECT_GT(formatted, 0);
    EXPECT_LT(formatted, kFiles) << "the run ended before the signal";
  }
}

}  // namespace
}  // namespace kelmora::testing
