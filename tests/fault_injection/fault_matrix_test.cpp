// Every writer of the user's files, failed at each step of the atomic write
// with each kind of failure: the files keep their previous bytes (or, for the
// files a writer legitimately finished before the failing one, their new
// bytes), no temporary file is left, and the failure reaches the caller the
// way the writer's layer reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "apps/kelmora/command.h"
#include "platform/core/errno_text.h"
#include "platform/core/file_io.h"
#include "platform/core/runtime_error.h"
#include "tests/fault_injection/writers.h"
#include "tests/support/platform_files.h"
#include "tests/support/temp_dir.h"

namespace kelmora::testing {
namespace {

namespace fs = std::filesystem;
using core::WriteStep;

// The failures: an errno injected at the step, or the folder really removed
// just before the step runs.
struct Fault {
  const char* name;
  int injected;  // 0: the folder is removed instead
  int osErrno;   // what the writer meets
  int32_t number;
};
constexpr std::array<Fault, 3> kFaults = {{
    {"NoSpace", ENOSPC, ENOSPC, core::err::kDiskFull},
    {"PermissionDenied", EACCES, EACCES, core::err::kPermissionDenied},
    {"FolderRemoved", 0, ENOENT, core::err::kPathNotFound},
}};

constexpr std::array<std::pair<WriteStep, const char*>, 4> kSteps = {{
    {WriteStep::CreateTemp, "CreateTemp"},
    {WriteStep::Write, "Write"},
    {WriteStep::Flush, "Flush"},
    {WriteStep::Rename, "Rename"},
}};

std::string filled(std::string text, const fs::path& folder, const std::string& error) {
  // A path below the folder is spelt with the platform's separator.
  const std::pair<std::string, std::string> marks[] = {{"{folder}/", (folder / "").string()}, {"{error}", error}};
  for (const auto& [mark, value] : marks)
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  return text;
}

using Case = std::tuple<Writer, size_t, size_t>;  // writer, step index, fault index

class FaultMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(FaultMatrix, PreviousFilesStayAndFailureSurfaces) {
  const auto& [writer, stepIndex, faultIndex] = GetParam();
  const WriteStep step = kSteps[stepIndex].first;
  const Fault& fault = kFaults[faultIndex];
  if (fault.injected == 0 && (step == WriteStep::Write || step == WriteStep::Flush))
    KELMORA_POSIX_ONLY("a folder that holds an open file cannot be removed on Windows");

  const Files after = written(writer);
  ASSERT_TRUE(after.contains(writer.faulted));
  ASSERT_FALSE(writer.before.contains(writer.faulted) && after.at(writer.faulted) == writer.before.at(writer.faulted))
      << "the write changes nothing, so the fault proves nothing";

  TempDir dir;
  const fs::path folder = dir / "work";
  put(folder, writer.before);
  std::atomic<int> hits{0};
  std::atomic<bool> removalRefused{false};
  auto hook =
      std::make_unique<core::ScopedWriteFault>([&, &faulted = writer.faulted](WriteStep at, const fs::path& target) {
        if (at != step || target.filename() != faulted) return 0;
        ++hits;
        if (fault.injected != 0) return fault.injected;
        std::error_code ec;
        fs::remove_all(target.parent_path(), ec);
        if (ec) removalRefused = true;
        return 0;
      });
  // A road that meets no failure where its script expects one raises.
  std::exception_ptr raised;
  Outcome outcome;
  try {
    outcome = call(writer, folder, fault.injected != 0 ? Failure::Injected : Failure::FolderRemoved);
  } catch (...) {
    raised = std::current_exception();
  }
  hook.reset();
  // A group holds its journals open while it puts its files in place, and
  // Windows lets no one remove a folder that holds an open file.
  if (removalRefused && kOpenFileKeepsItsFolder)
    GTEST_SKIP() << "the folder could not be removed: it holds a file the writer has open";
  EXPECT_FALSE(removalRefused) << "the folder could not be removed";
  if (raised) std::rethrow_exception(raised);

  EXPECT_GT(hits.load(), 0) << "the faulted write never reached this step";
  ASSERT_TRUE(outcome.failed) << "the failure was reported as success";
  const std::string text = core::errnoText(fault.osErrno);
  switch (writer.surface) {
    case Surface::Raises: EXPECT_EQ(outcome.number, fault.number) << outcome.message; [[fallthrough]];
    case Surface::FalseAndSink:
      EXPECT_NE(outcome.message.find(text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      break;
    case Surface::ExitCode:
      EXPECT_EQ(outcome.number, cli::kExitFailure);
      EXPECT_NE(outcome.message.find(": error: " + text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      break;
    case Surface::IndexCommand:
      EXPECT_EQ(outcome.number, cli::kExitFailure);
      EXPECT_NE(outcome.message.find(text), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find(writer.faulted), std::string::npos) << outcome.message;
      EXPECT_NE(outcome.message.find("Nothing was written"), std::string::npos) << outcome.message;
      break;
    case Surface::Silent: EXPECT_EQ(outcome.told, std::vector<std::string>{}); break;
    case Surface::FalseOnly:
    case Surface::Window: break;
  }
  for (const std::string& tell : writer.tells) {
    const std::string expected = filled(tell, folder, text);
    EXPECT_NE(std::find(outcome.told.begin(), outcome.told.end(), expected), outcome.told.end())
        << "not told \"" << expected << "\"; told:\n"
        << ::testing::PrintToString(outcome.told);
  }

  if (fault.injected == 0) {
    // Nothing brought the removed folder back half-written.
    EXPECT_FALSE(fs::exists(folder)) << "the removed folder was recreated";
    return;
  }
  Files expected = writer.before;
  for (const std::string& name : writer.writtenFirst) expected[name] = after.at(name);
  EXPECT_EQ(contentOf(folder), expected);  // also: no temporary file is left
  if (!outcome.retry) return;
  // The failed write lost nothing the model held: trying again writes it all.
  ASSERT_EQ(raising(outcome.retry).message, "");
  EXPECT_EQ(contentOf(folder), after);
}

INSTANTIATE_TEST_SUITE_P(Writers, FaultMatrix,
                         ::testing::Combine(::testing::ValuesIn(writers()), ::testing::Range<size_t>(0, kSteps.size()),
                                            ::testing::Range<size_t>(0, kFaults.size())),
                         [](const ::testing::TestParamInfo<Case>& c) {
                           return std::string(std::get<0>(c.param).name) + "_" + kSteps[std::get<1>(c.param)].second +
                                  "_" + kFaults[std::get<2>(c.param)].name;
                         });

}  // namespace
}  // namespace kelmora::testing
