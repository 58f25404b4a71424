// The header of a run compiles in a help project whose aliases give every ID a page.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "indexer/indexing_run.h"
#include "platform/core/file_io.h"
#include "platform/htmlhelp/context_map.h"
#include "tests/indexer/recording_notices.h"
#include "tests/support/temp_dir.h"

namespace kelmora::indexer {
namespace {

using kelmora::testing::TempDir;
using testing::RecordingNotices;

const char* const kCompiler = "/usr/bin/chmcmd";

// Runs the help compiler in `folder`; its exit status, or -1 when it did not run.
int compile(const std::filesystem::path& folder, const std::string& project) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const int quiet = ::open("/dev/null", O_WRONLY);  // compiler chatter is of no interest
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    ::execl(kCompiler, kCompiler, project.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(HelpCompiler, CompilesTheHeaderOfAHundredAndMoreControls) {
  if (::access(kCompiler, X_OK) != 0) GTEST_SKIP() << "no help compiler on this machine";
  std::vector<VisitedDesigner> designers = {{"frmMain", {}}, {"frmEdit", {}}, {"frmAbout", {}}};
  for (int i = 0; i < 130; ++i)
    designers[static_cast<size_t>(i % 3)].Controls.push_back(
        {"ctl" + std::to_string(i), "TextBox", -1});
  RecordingNotices notices;
  IDGenState generator;
  const RunResult result = runIndexing(designers, RunOptions{}, {}, {}, notices, generator);

  TempDir dir;
  core::writeFileAtomically(dir / "index.h", result.header);
  std::string files = "default.htm\r\n";
  std::string aliases = "IDH_AAAA=default.htm\r\n";
  core::writeFileAtomically(dir / "default.htm",
                            "<html><head><title>Default</title></head><body>Default</body></html>\r\n");
  int pages = 0;
  for (const IndexedDesigner& designer : result.designers) {
    for (const IndexedControl& control : designer.Controls) {
      const std::string page = control.HelpID + ".htm";
      core::writeFileAtomically(dir / page, "<html><head><title>" + control.CtlName +
                                                "</title></head><body>" + control.CtlName +
                                                "</body></html>\r\n");
      files += page + "\r\n";
      aliases += control.HelpID + "=" + page + "\r\n";
      ++pages;
    }
  }
  ASSERT_EQ(pages, 130);
  core::writeFileAtomically(dir / "toc.hhc",
                            "<html><body><ul><li><object type=\"text/sitemap\">"
                            "<param name=\"Name\" value=\"Default\">"
                            "<param name=\"Local\" value=\"default.htm\"></object></ul></body></html>\r\n");
  core::writeFileAtomically(dir / "index.hhp",
                            "[OPTIONS]\r\nCompiled file=index.chm\r\nContents file=toc.hhc\r\n"
                            "Default topic=default.htm\r\nTitle=Index\r\n\r\n[FILES]\r\n" +
                                files + "\r\n[ALIAS]\r\n" + aliases + "\r\n[MAP]\r\n#include index.h\r\n");
  ASSERT_EQ(compile(dir.path(), "index.hhp"), 0);
  const htmlhelp::ContextMap map = htmlhelp::readContextMap(dir / "index.chm");
  EXPECT_EQ(map.size(), 131u);
  for (uint32_t number = 1000; number <= 1130; ++number) EXPECT_TRUE(map.contains(number)) << number;
}

}  // namespace
}  // namespace kelmora::indexer
