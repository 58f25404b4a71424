// kelmora stopped at random moments while it writes, again and again: by
// SIGKILL, after which another run that touches the files finds them whole,
// old or new, and says what it put right; and by the stop signals, after
// which `index` has written all of its files or none and said which.
// Each test is bounded in time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/write_journal.h"
#include "tests/cli/kelmora_process.h"
#include "tests/cli/run_kelmora.h"
#include "tests/indexer_ui/fixture_project.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Files = std::map<std::string, std::string>;

constexpr auto kBudget = std::chrono::seconds(3);  // per test

fs::path errorsOf(const TempDir& dir) { return dir.path().string() + ".err"; }

// Whether a name is one that a write of the system leaves only while it runs.
bool leftByAWrite(const std::string& name) {
  return name.starts_with(".kelmora-") || name.ends_with(".kelmora-journal");
}

std::vector<std::string> leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : filesOf(folder))
    if (leftByAWrite(name)) names.push_back(name);
  return names;
}

// Starts kelmora with standard output discarded and standard error in a
// file beside the folder.
pid_t start(const TempDir& dir, const std::vector<std::string>& args) {
  const int devNull = ::open("/dev/null", O_WRONLY);
  const pid_t pid = startKelmora(dir, args, devNull, errorsOf(dir));
  ::close(devNull);
  return pid;
}

// Runs kelmora to its end; how long it took.
Clock::duration timedRun(const TempDir& dir, const std::vector<std::string>& args) {
  const Clock::time_point begun = Clock::now();
  EXPECT_EQ(exitCodeOf(start(dir, args)), 0) << slurp(errorsOf(dir));
  return Clock::now() - begun;
}

// The names whose bytes differ between two folders' files, for a message.
std::string differences(const Files& now, const Files& expected) {
  std::string names;
  for (const auto& [name, bytes] : now)
    if (!expected.contains(name) || expected.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : expected)
    if (!now.contains(name)) names += " -" + name;
  return names;
}

// A random moment of a run that takes `whole`, from `from` of it on.
Clock::duration somewhereIn(Clock::duration whole, std::mt19937& random, double from = 0) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
  std::uniform_int_distribution<long long> at(static_cast<long long>(from * static_cast<double>(micros)), micros);
  return std::chrono::microseconds(at(random));
}

// Kills kelmora at a random moment; the writes come in the last part of a run.
void killSomewhereIn(const TempDir& dir, const std::vector<std::string>& args, Clock::duration whole,
                     std::mt19937& random, double from) {
  const pid_t pid = start(dir, args);
  std::this_thread::sleep_for(somewhereIn(whole, random, from));
  ::kill(pid, SIGKILL);
  exitCodeOf(pid);
}

// A module long enough that writing it takes a while.
std::string bigModule() {
  std::string text = "Attribute VB_Name = \"M\"\r\n";
  for (int i = 0; i < 60000; ++i) text += "Sub S" + std::to_string(i) + "()\r\nx = 1\r\ny = 2\r\nEnd Sub\r\n";
  return text;
}

TEST(WriteKilled, AFileWithHardLinksIsWholeAndItsTextPutBack) {
  std::mt19937 random{std::random_device{}()};
  const std::string old = bigModule();
  TempDir reference;
  writeFixture(reference / "M.bas", old);
  const Clock::duration whole = timedRun(reference, {"format", "-i", "M.bas"});
  const std::string formatted = slurp(reference / "M.bas");
  ASSERT_NE(formatted, old);

  TempDir dir;
  writeFixture(dir / "a" / "M.bas", old);
  fs::create_directories(dir / "b");
  fs::create_hard_link(dir / "a" / "M.bas", dir / "b" / "M.bas");
  int rounds = 0, putBack = 0;
  for (const Clock::time_point end = Clock::now() + kBudget; Clock::now() < end; ++rounds) {
    writeFixture(dir / "a" / "M.bas", old);  // in place: the link stays
    killSomewhereIn(dir, {"format", "-i", "a/M.bas"}, whole, random, 0.6);
    // A journal cut short covered a write that never began; a whole one is used.
    core::Journal journal;
    const bool journaled =
        fs::exists(dir / "a" / "M.bas.kelmora-journal") &&
        core::decodeJournal(slurp(dir / "a" / "M.bas.kelmora-journal"), journal) == core::JournalState::Whole;
    const KelmoraRun touch = runKelmora(dir, {"format", "--check", "a/M.bas"});
    const std::string now = slurp(dir / "a" / "M.bas");
    EXPECT_TRUE(now == old || now == formatted) << "round " << rounds << ": torn, " << now.size() << " bytes";
    EXPECT_TRUE(fs::equivalent(dir / "a" / "M.bas", dir / "b" / "M.bas")) << "round " << rounds;
    EXPECT_EQ(leftovers(dir / "a"), std::vector<std::string>{}) << "round " << rounds;
    if (journaled) {
      ++putBack;
      EXPECT_NE(touch.err.find("a/M.bas: put back the text it had before"), std::string::npos)
          << "round " << rounds << ": " << touch.err;
      EXPECT_TRUE(now == old) << "round " << rounds;
    } else {
      EXPECT_EQ(touch.err, "") << "round " << rounds;
    }
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "  " << rounds << " kills, " << putBack << " within the write in place\n";
}

const std::vector<std::string> kIndexRun = {"index",    "IdxDemo.vbp", "--header", "idx.h",         "--config",
                                            "idx.hcnf", "--text",      "idx.txt",  "--module-file", "ModMap.bas"};
constexpr int kExtraTextBoxes = 3000;  // enough controls that a run takes a while

// The project before and after a first run: every file differs (the
// project gains the mapping module).
struct IndexStates {
  Files before, after;
  Clock::duration whole;
};

IndexStates indexStates() {
  TempDir dir;
  indexer::testing::writeFixtureProject(dir.path(), kExtraTextBoxes);
  IndexStates states;
  states.before = filesOf(dir.path());
  states.whole = timedRun(dir, kIndexRun);
  states.after = filesOf(dir.path());
  EXPECT_EQ(states.after.size(), states.before.size() + 4);
  return states;
}

TEST(WriteKilled, AnIndexRunIsWholeOldOrNew) {
  std::mt19937 random{std::random_device{}()};
  const IndexStates states = indexStates();
  int rounds = 0, completed = 0, removed = 0;
  for (const Clock::time_point end = Clock::now() + kBudget; Clock::now() < end; ++rounds) {
    TempDir dir;
    indexer::testing::writeFixtureProject(dir.path(), kExtraTextBoxes);
    killSomewhereIn(dir, kIndexRun, states.whole, random, 0.3);
    const std::vector<std::string> left = leftovers(dir.path());
    const KelmoraRun touch = runKelmora(dir, {"format", "--check", "IdxDemo.vbp"});
    const Files now = filesOf(dir.path());
    EXPECT_TRUE(now == states.before || now == states.after)
        << "round " << rounds << ": neither old (" << differences(now, states.before) << ") nor new ("
        << differences(now, states.after) << ")\n"
        << touch.err;
    const bool wasCompleted = touch.err.find("kelmora: completed the files") != std::string::npos;
    const bool wasRemoved = touch.err.find("kelmora: removed ") != std::string::npos;
    completed += wasCompleted;
    removed += wasRemoved;
    if (!left.empty()) {
      EXPECT_TRUE(wasCompleted || wasRemoved) << "round " << rounds << " left " << left.front() << ", said:\n"
                                              << touch.err;
    }
    if (wasCompleted) {
      EXPECT_TRUE(now == states.after) << "round " << rounds << ":" << differences(now, states.after);
    }
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "  " << rounds << " kills, " << completed << " groups completed, " << removed
            << " with their staged files removed\n";
}

// Whether the process has its stop-signal handler in place (Linux tells it).
bool catchesInterrupts(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
  return false;
}

TEST(IndexProcess, StopSignalsWriteEveryFileOrNoneAndSayWhich) {
  std::mt19937 random{std::random_device{}()};
  const IndexStates states = indexStates();
  const std::string before = "kelmora index: interrupted; nothing was written, every file is as it was\n";
  const std::string after = "kelmora index: interrupted; every file had been written\n";
  int rounds = 0, stopped = 0;
  for (const Clock::time_point end = Clock::now() + kBudget; Clock::now() < end; ++rounds) {
    const auto [signal, exitCode] =
        std::vector<std::pair<int, int>>{{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}}[rounds % 3];
    TempDir dir;
    indexer::testing::writeFixtureProject(dir.path(), kExtraTextBoxes);
    const pid_t pid = start(dir, kIndexRun);
    const Clock::time_point started = Clock::now();
    while (!catchesInterrupts(pid) && Clock::now() - started < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(somewhereIn(states.whole, random));
    ::kill(pid, signal);
    const int code = exitCodeOf(pid);
    const std::string err = slurp(errorsOf(dir));
    const Files now = filesOf(dir.path());
    if (code == 0) {
      EXPECT_EQ(err, "") << "round " << rounds;
      EXPECT_TRUE(now == states.after) << "round " << rounds << ":" << differences(now, states.after);
    } else if (err.empty()) {
      // Ended by the signal as the process exited, its handler gone with
      // the command: the run was complete.
      EXPECT_EQ(code, exitCode) << "round " << rounds;
      EXPECT_TRUE(now == states.after) << "round " << rounds << ":" << differences(now, states.after);
    } else {
      ++stopped;
      EXPECT_EQ(code, exitCode) << "round " << rounds;
      EXPECT_TRUE(err == before || err == after) << "round " << rounds << ": " << err;
      const Files& expected = err == after ? states.after : states.before;
      EXPECT_TRUE(now == expected) << "round " << rounds << ": " << err << differences(now, expected);
    }
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "  " << rounds << " signals, " << stopped << " stopped the run\n";
}

}  // namespace
}  // namespace kelmora::testing
