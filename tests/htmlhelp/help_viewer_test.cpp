/*
 * Tests the help viewers, from the recording double up to real child processes. The process tests
 * write a shell script to act as the viewer, let ProcessHelpViewer start it, and compare the
 * arguments it logged in calls.txt. Finding a program is tested apart from starting one:
 * findViewer gets its search path as an argument, while userHelpViewer reads the PATH of this
 * process. PATH and the current directory belong to the whole process, so the tests that change
 * them put them back before their assertions.
 */
#include "platform/htmlhelp/help_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/environment.h"
#include "platform/htmlhelp/process_help_viewer.h"
#include "platform/htmlhelp/short_path.h"
#include "tests/support/htmlhelp/recording_help_viewer.h"
#include "tests/support/temp_dir.h"

namespace kelmora::htmlhelp {
namespace {

using kelmora::testing::slurp;
using kelmora::testing::TempDir;
using kelmora::testing::writeFixture;

// A stand-in viewer program that appends its arguments, one a line, and a
// closing "--" line to calls.txt beside itself.
std::filesystem::path fakeViewer(const std::filesystem::path& folder, const std::string& name) {
  const auto program = folder / name;
  // The log is located through $0 and not the current directory, so it lands beside the script
  // wherever the script is started from. Runs append, so the "--" line is what separates one run
  // from the next.
  writeFixture(program,
               "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/calls.txt\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
               "echo -- >> \"$out\"\n");
  ::chmod(program.c_str(), 0755);
  return program;
}

TEST(RecordingHelpViewer, RecordsEveryCallWithItsArguments) {
  RecordingHelpViewer viewer;
  EXPECT_TRUE(showContents(viewer, 0x1234, "C:\\help\\VerodezadOrid.chm"));
  viewer.setResult(false);
  EXPECT_FALSE(showContext(viewer, 0x99, "", 1000));
  EXPECT_FALSE(viewer.htmlHelp(7, "x.chm", 0x12, 5));
  // The call made after setResult(false) is in the list too: the result only decides what is
  // returned. showContents supplies HH_DISPLAY_TOC with 1 as data, and showContext supplies
  // HH_HELP_CONTEXT with the context number, here 1000.
  EXPECT_EQ(viewer.calls(), (std::vector<HelpCall>{{0x1234, "C:\\help\\VerodezadOrid.chm", HH_DISPLAY_TOC, 1},
                                                   {0x99, "", HH_HELP_CONTEXT, 1000},
                                                   {7, "x.chm", 0x12, 5}}));
  viewer.clear();
  EXPECT_TRUE(viewer.calls().empty());
}

TEST(ShortPath, IsThePathItselfWhenItExists) {
  TempDir dir;
  writeFixture(dir / "a b.chm", "x");
  EXPECT_EQ(shortPathName((dir / "a b.chm").string()), (dir / "a b.chm").string());
  EXPECT_EQ(shortPathName(dir.path().string()), dir.path().string());
  // A file that does not exist and an empty path both give the empty string, so callers can test
  // for that alone.
  EXPECT_EQ(shortPathName((dir / "gone.chm").string()), "");
  EXPECT_EQ(shortPathName(""), "");
}

TEST(ViewerCommand, ExpandsThePlaceholders) {
  // Each template yields exactly one argument, so a path with spaces is never split. "%%" becomes
  // a single percent sign, while an unknown "%x" and a lone percent sign at the end stay as
  // written.
  const std::vector<std::string> templates = {"%f", "-showPage", "%t", "file:%f#xchm:%t", "100%%", "%x", "end%"};
  EXPECT_EQ(
      expandArguments(templates, "/h/a.chm", "/p.htm"),
      (std::vector<std::string>{"/h/a.chm", "-showPage", "/p.htm", "file:/h/a.chm#xchm:/p.htm", "100%", "%x", "end%"}));
}

TEST(ViewerCommand, FindsTheViewerOnTheSearchPath) {
  TempDir dir;
  std::filesystem::create_directories(dir / "bin1");
  std::filesystem::create_directories(dir / "bin2");
  fakeViewer(dir / "bin2", "xchm");
  fakeViewer(dir / "bin2", "myviewer");
  // bin1 comes before bin2 on the path, so the search must step over this file, which has a known
  // viewer's name but cannot be run, to reach xchm.
  writeFixture(dir / "bin1" / "kchmviewer", "not executable");
  // A relative entry and an empty one, made by the double colon, stand among the real folders;
  // neither may end the search early.
  const std::string path = "relative:" + (dir / "bin1").string() + "::" + (dir / "bin2").string();

  const auto found = findViewer("", path);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->program, dir / "bin2" / "xchm");
  EXPECT_EQ(found->topicArgs, (std::vector<std::string>{"file:%f#xchm:%t"}));

  const auto named = findViewer("myviewer", path);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->program, dir / "bin2" / "myviewer");
  // A program with no argument form of its own gets just the file, so a topic request opens the
  // file without naming the topic.
  EXPECT_EQ(named->topicArgs, (std::vector<std::string>{"%f"}));

  // A name that already holds a folder needs no search, which is why the empty search path does no
  // harm here.
  const auto byPath = findViewer((dir / "bin2" / "xchm").string(), "");
  ASSERT_TRUE(byPath);
  EXPECT_EQ(byPath->contentsArgs, (std::vector<std::string>{"%f"}));

  // A named viewer that is not found falls back to the known ones on the path.
  EXPECT_EQ(findViewer("nosuchviewer", path)->program, dir / "bin2" / "xchm");
  EXPECT_FALSE(findViewer("", (dir / "bin1").string()));
  EXPECT_FALSE(findViewer("", ""));
}

TEST(ViewerCommand, TheUsersViewerComesFromThePath) {
  TempDir dir;
  fakeViewer(dir.path(), "kchmviewer");
  const char* saved = std::getenv("PATH");
  // Copied at once, because the pointer from getenv may no longer be valid after the environment
  // changes.
  const std::string previous = saved ? saved : "";
  core::setEnvironmentVariable("PATH", dir.path().string());
  const auto viewer = userHelpViewer("");
  core::setEnvironmentVariable("PATH", "/nonexistent");
  const auto none = userHelpViewer("kchmviewer");
  core::setEnvironmentVariable("PATH", previous.c_str());
  // PATH is restored by now, so a failing ASSERT, which leaves the test at once, cannot pass the
  // changed value on to later tests.
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->command().program, dir / "kchmviewer");
  EXPECT_EQ(viewer->command().topicArgs, (std::vector<std::string>{"-showPage", "%t", "%f"}));
  EXPECT_FALSE(none);
}

TEST(ProcessHelpViewer, StartsTheViewerOnTheContentsOrTheTopic) {
  TempDir dir;
  const auto program = fakeViewer(dir.path(), "viewer");
  // Characters a shell would act on reach the viewer untouched.
  const auto chm = dir / "my help; $(touch pwned) `x`.chm";
  std::filesystem::copy_file(KELMORA_FIXTURE_CHM, chm);
  ProcessHelpViewer viewer({program, {"--toc", "%f"}, {"--page", "%t", "%f"}});

  // Each viewer is waited for, so that they write their lines in order.
  const auto finished = [&viewer](bool shown) {
    // The argument was evaluated before this body runs, so the viewer has already been started.
    // Waiting here makes it write its closing "--" before the next call starts another.
    viewer.waitForViewers();
    return shown;
  };
  EXPECT_TRUE(finished(showContents(viewer, 1, chm.string())));
  EXPECT_TRUE(finished(showContext(viewer, 1, chm.string(), 7)));
  EXPECT_TRUE(finished(showContext(viewer, 1, chm.string(), 1000)));
  EXPECT_TRUE(finished(showContext(viewer, 1, chm.string(), 4242)));  // not in the map: the contents
  // These three calls must start nothing: a missing file, an empty file name and a command other
  // than the two used above. The log compared below has no entry for them.
  EXPECT_FALSE(finished(showContents(viewer, 1, (dir / "missing.chm").string())));
  EXPECT_FALSE(finished(showContext(viewer, 1, "", 1000)));
  EXPECT_FALSE(finished(viewer.htmlHelp(1, chm.string(), 0x12, 0)));

  const std::string c = chm.string();
  // Four runs are expected: the contents, context 7 as /sub/three.htm, context 1000 as /one.htm,
  // and the contents again for 4242.
  EXPECT_EQ(slurp(dir / "calls.txt"), "--toc\n" + c + "\n--\n" + "--page\n/sub/three.htm\n" + c + "\n--\n" +
                                          "--page\n/one.htm\n" + c + "\n--\n" + "--toc\n" + c + "\n--\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(ProcessHelpViewer, OpensARelativePathByItsFullPath) {
  TempDir dir;
  const auto program = fakeViewer(dir.path(), "viewer");
  std::filesystem::copy_file(KELMORA_FIXTURE_CHM, dir / "VerodezadOrid.chm");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ProcessHelpViewer viewer({program, {"%f"}, {"%f", "%t"}});
  const bool shown = showContents(viewer, 0, "VerodezadOrid.chm");
  // The relative name must have been resolved during the call, since the directory changes back
  // while the viewer may still be running.
  std::filesystem::current_path(cwd);
  viewer.waitForViewers();
  EXPECT_TRUE(shown);
  EXPECT_EQ(slurp(dir / "calls.txt"), (dir / "VerodezadOrid.chm").string() + "\n--\n");
}

TEST(ProcessHelpViewer, AViewerThatCannotStartShowsNothing) {
  TempDir dir;
  std::filesystem::copy_file(KELMORA_FIXTURE_CHM, dir / "a.chm");
  // The constructor takes the command as given; the missing program shows up only as a false
  // result when a viewer is to be started.
  ProcessHelpViewer viewer({dir / "no-such-program", {"%f"}, {"%f"}});
  EXPECT_FALSE(showContents(viewer, 0, (dir / "a.chm").string()));
}

}  // namespace
}  // namespace kelmora::htmlhelp
