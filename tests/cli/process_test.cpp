// `kelmora format` and `kelmora index` as processes: their standard output
// failing or its reader going away, and stop signals while files are written
// in place.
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

// Standard outputs that take no text, and what a write to each says.
struct FailingOutput {
  const char* name;
  int out;  // -1: closed
  std::string failure;
};
std::vector<FailingOutput> failingOutputs() {
  return {{"/dev/full", ::open("/dev/full", O_WRONLY), "No space left on device"},
          {"closed", -1, "Bad file descriptor"}};
}

TEST(FormatProcess, AFailingStandardOutputIsAnError) {
  TempDir dir;
  writeFixture(dir / "M.bas", kFlat);
  for (const FailingOutput& c : failingOutputs()) {
    const pid_t pid = startKelmora(dir, {"format", "M.bas"}, c.out, dir / "err");
    EXPECT_EQ(exitCodeOf(pid), 2) << c.name;
    EXPECT_EQ(slurp(dir / "err"), "kelmora: cannot write standard output: " + c.failure + "\n") << c.name;
    if (c.out >= 0) ::close(c.out);
  }
  EXPECT_EQ(slurp(dir / "M.bas"), kFlat);
}

// A reader that stops early (`kelmora format big.bas | head -c 10`) wants
// no more: the run ends as it would have, without a message, never killed
// by SIGPIPE.
TEST(FormatProcess, AReaderThatGoesAwayEndsTheRunQuietly) {
  TempDir dir;
  // Far more than a pipe holds, so writes go on after the reader is gone.
  std::string big = "Attribute VB_Name = \"M\"\r\nSub A()\r\n";
  for (int i = 0; i < 200000; ++i) big += "x = 1\r\n";
  writeFixture(dir / "Big.bas", big + "End Sub\r\n");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"format", "Big.bas"}, 0, ""},
      {{"format", "Big.bas", "Gone.bas"}, 2, "Gone.bas: error: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    int pipe[2];
    // Close-on-exec: the program must not hold the reading end itself.
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t pid = startKelmora(dir, c.args, pipe[1], dir / "err");
    ::close(pipe[1]);
    char head[10];
    EXPECT_EQ(::read(pipe[0], head, sizeof head), static_cast<ssize_t>(sizeof head));
    ::close(pipe[0]);
    EXPECT_EQ(exitCodeOf(pid), c.exitCode) << c.args.size();
    EXPECT_EQ(slurp(dir / "err"), c.err);
  }
}

// `kelmora index` whose report cannot be written fails whole: the files it
// wrote are put back as they were (here: none, as before the first run).
TEST(IndexProcess, AFailingStandardOutputLeavesEveryFileAsItWas) {
  const std::string form =
      "VERSION 5.00\r\nBegin VB.Form F \r\n   Begin VB.TextBox T \r\n   End\r\nEnd\r\n"
      "Attribute VB_Name = \"F\"\r\n";
  for (const FailingOutput& c : failingOutputs()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFixture(dir / "P.vbp", "Type=Exe\r\nForm=F.frm\r\nName=\"P\"\r\n");
    writeFixture(dir / "F.frm", form);
    const pid_t pid = startKelmora(dir, {"index", "P.vbp", "--header", "h.h", "--config", "c.hcnf", "--text", "t.txt"},
                                   c.out, dir / "err");
    EXPECT_EQ(exitCodeOf(pid), 2);
    EXPECT_EQ(slurp(dir / "err"), "kelmora: cannot write standard output: " + c.failure +
                                      "\nkelmora index: Nothing was written; every file is as it was. "
                                      "Fix the cause and run again.\n");
    for (const char* name : {"h.h", "c.hcnf", "t.txt"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_EQ(slurp(dir / "F.frm"), form);
    if (c.out >= 0) ::close(c.out);
  }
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
    EXPECT_EQ(slurp(dir / "err"), "kelmora: interrupted; the files not yet written are as they were\n");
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
